#include "headless/IntervalsText.h"

#include <algorithm>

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

QString StreamText(const StreamFigures& figures) {
    return QStringLiteral("streamed %1 bytes, the chip's buffer %2 ms ahead at least, %3 underruns")
        .arg(figures.bytes)
        .arg(double(std::max<int64_t>(figures.leastAheadNs, 0)) / 1e6, 0, 'f', 1)
        .arg(figures.underruns);
}
