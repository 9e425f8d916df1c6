#include "headless/IntervalsText.h"

namespace {

QString Microseconds(int64_t ns) {
    return QString::number(WholeMicroseconds(ns)) + QStringLiteral(" us");
}

}  // namespace

QString IntervalsText(const IntervalFigures& figures) {
    return QStringLiteral("byte intervals: median %1, p99 %2, max %3, %4 late of %5")
        .arg(Microseconds(figures.medianNs), Microseconds(figures.p99Ns),
             Microseconds(figures.maxNs))
        .arg(figures.late)
        .arg(figures.intervals);
}
