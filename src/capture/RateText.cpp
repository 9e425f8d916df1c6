/*
 * Turns a written sample rate into hertz, and a rate into whole ticks.
 */
#include "capture/RateText.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>

std::optional<double> RateFromText(const QString& text) {
    static const QRegularExpression kPattern(QStringLiteral(R"(^([0-9.]+)\s*([kMG]?)Hz$)"));
    const QRegularExpressionMatch match = kPattern.match(text.trimmed());
    if (!match.hasMatch()) return std::nullopt;
    bool ok = false;
    const double number = match.captured(1).toDouble(&ok);
    const QString prefix = match.captured(2);
    const double scale = prefix == u"k" ? 1e3 : prefix == u"M" ? 1e6 : prefix == u"G" ? 1e9 : 1;
    if (!ok || !(number > 0)) return std::nullopt;
    return number * scale;
}

int64_t TicksPerSample(double rateHz, double tickSeconds) {
    // At 200 kHz and ticks of 1e-12 s the quotient is 5000000. Clamping before rounding keeps a
    // tiny rate's huge quotient within int64_t.
    constexpr double kMostTicks = 1e15;
    return std::llround(std::clamp(1 / (rateHz * tickSeconds), 1.0, kMostTicks));
}
