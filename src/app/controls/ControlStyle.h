#pragma once

#include <QProxyStyle>

// The layout's controls are as small as the style it was made in draws
// them; styles with wider margins, spin buttons or indicators would cut
// their texts. This style keeps the base style's look and leaves the texts
// their room:
// - fields (an address of four digits, a step of eight) have no text
//   margins inside their frames, and their spin buttons stack in a column at
//   the right, as the base style lays them out in a field no wider than two
//   of its heights, where it would set them side by side;
// - check boxes and radio items, 13 pixels high, have indicators of 13
//   pixels, with their captions beside them at the base style's spacing.
class ControlStyle : public QProxyStyle {
    Q_OBJECT

public:
    // On the application's style as it stands.
    ControlStyle();

    void polish(QWidget* widget) override;
    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override;
    QRect subElementRect(SubElement element, const QStyleOption* option,
                         const QWidget* widget) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                         SubControl subControl, const QWidget* widget) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget) const override;

    // Takes over the fields, check boxes and radio items among `control` and
    // its children. The style must outlive them.
    void ApplyTo(QWidget* control);
};
