#include "app/controls/IndicatorStyle.h"

#include <QCheckBox>
#include <QRadioButton>

namespace {
constexpr int kIndicatorSize = 13;
}  // namespace

int IndicatorStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                                const QWidget* widget) const {
    switch (metric) {
        case PM_IndicatorWidth:
        case PM_IndicatorHeight:
        case PM_ExclusiveIndicatorWidth:
        case PM_ExclusiveIndicatorHeight:
            return kIndicatorSize;
        default:
            return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

void IndicatorStyle::ApplyTo(QWidget* control) {
    QList<QWidget*> parts = control->findChildren<QWidget*>();
    parts.prepend(control);
    for (QWidget* part : parts) {
        if (qobject_cast<QCheckBox*>(part) || qobject_cast<QRadioButton*>(part))
            part->setStyle(this);
    }
}
