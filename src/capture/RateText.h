#pragma once

#include <QString>
#include <optional>

// The rate in hertz that sigrok writes as "200 kHz", "1 MHz" or "7 Hz"; none
// where the text is no rate above 0.
std::optional<double> RateFromText(const QString& text);

// Ticks of `tickSeconds` between samples at `rateHz`, at least one.
int64_t TicksPerSample(double rateHz, double tickSeconds);
