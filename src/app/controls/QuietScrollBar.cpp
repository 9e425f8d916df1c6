#include "app/controls/QuietScrollBar.h"

#include <QStyleOptionSlider>

TQuietScrollBar::Look TQuietScrollBar::Current() const {
    QStyleOptionSlider option;
    initStyleOption(&option);
    const QRect slider =
        style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, this);
    return {slider, value() == minimum(), value() == maximum()};
}

void TQuietScrollBar::sliderChange(SliderChange change) {
    const bool valueOrRange =
        change == SliderValueChange || change == SliderRangeChange || change == SliderStepsChange;
    if (!valueOrRange) {
        QScrollBar::sliderChange(change);
    } else if (!weighing_) {
        weighing_ = true;
        QMetaObject::invokeMethod(this, &TQuietScrollBar::RepaintIfChanged, Qt::QueuedConnection);
    }
}

void TQuietScrollBar::RepaintIfChanged() {
    weighing_ = false;
    if (Current() != painted_) update();
}

void TQuietScrollBar::paintEvent(QPaintEvent* event) {
    painted_ = Current();
    QScrollBar::paintEvent(event);
}
