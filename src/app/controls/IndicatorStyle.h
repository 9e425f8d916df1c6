#pragma once

#include <QProxyStyle>

// The layout's check boxes and radio items are 13 pixels high, as are their
// boxes and circles in the style the layout was made in; styles that draw
// them larger would have them cut. This style draws them at 13 pixels.
class IndicatorStyle : public QProxyStyle {
    Q_OBJECT

public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override;

    // Takes over the check boxes and radio items among `control` and its
    // children. The style must outlive them.
    void ApplyTo(QWidget* control);
};
