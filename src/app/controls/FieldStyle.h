#pragma once

#include <QProxyStyle>

// The layout's fields are as narrow as their longest text in the style it
// was made in; styles with wider margins or spin buttons would cut it (an
// address of four digits, a step of eight). This style keeps the base
// style's look and leaves the text its room: no text margins inside the
// frame, and spin buttons stacked in a column at the right, as the base
// style lays them out in a field no wider than two of its heights, where it
// would set them side by side.
class FieldStyle : public QProxyStyle {
    Q_OBJECT

public:
    // On the application's style as it stands.
    FieldStyle();

    void polish(QWidget* widget) override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                         SubControl subControl, const QWidget* widget) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget) const override;

    // Takes over the line edits and spin boxes among `control` and its
    // children. The style must outlive them.
    void ApplyTo(QWidget* control);
};
