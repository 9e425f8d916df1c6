#include "ftdi/FtdiRate.h"

#include <cmath>
#include <cstdio>

namespace {

// libftdi's clocks: 48 MHz over 16 on every chip, 120 MHz over 10 on the H
// chips for the baud rates above 120 MHz / 10 / 0x3fff.
constexpr int64_t kSlowClock = 48'000'000;
constexpr int64_t kSlowDivider = 16;
constexpr int64_t kFastClock = 120'000'000;
constexpr int64_t kFastDivider = 10;
// The divisor's 17 bits of eighths.
constexpr int64_t kMostEighths = 0x1ffff;
// The codes of the eighths 0..7 as the chip reads them.
constexpr uint32_t kEighthCode[8] = {0, 3, 2, 4, 1, 5, 6, 7};

bool IsHChip(const std::string& chip) {
    return chip == "FT2232H" || chip == "FT4232H" || chip == "FT232H";
}

// libftdi's ftdi_to_clkbits: the divisor for `baud` of `clock` / `divider`,
// its encoding and the baud rate it gives.
struct Divisor {
    uint32_t encoded = 0;
    int64_t eighths = 0;
    int64_t baud = 0;
};
Divisor ToClockBits(int64_t baud, int64_t clock, int64_t divider) {
    if (baud >= clock / divider) return {0, 8, clock / divider};
    if (baud >= clock / (divider + divider / 2)) return {1, 12, clock / (divider + divider / 2)};
    if (baud >= clock / (2 * divider)) return {2, 16, clock / (2 * divider)};
    // Sixteenths, the last one to round by.
    const int64_t sixteenths = clock * 16 / divider / baud;
    int64_t eighths = sixteenths / 2 + (sixteenths & 1);
    // libftdi lets 0x20000 itself through, which the 17 bits cannot hold.
    if (eighths > 0x20000) eighths = kMostEighths;
    const int64_t twiceBaud = clock * 16 / divider / eighths;
    const uint32_t encoded = uint32_t(eighths >> 3) | (kEighthCode[eighths & 7] << 14);
    return {encoded, eighths, twiceBaud / 2 + (twiceBaud & 1)};
}

// libftdi's check that the baud rate given is within about 5 % of the one
// asked for; ftdi_set_baudrate refuses it otherwise.
bool WithinTolerance(int64_t given, int64_t asked) {
    if (given * 2 < asked) return false;
    return given < asked ? given * 21 >= asked * 20 : asked * 21 >= given * 20;
}

std::string Microseconds(double ns) {
    char text[32];
    std::snprintf(text, sizeof text, "%.4f", ns / 1000);
    return text;
}

}  // namespace

bool FtdiClocked(const std::string& chip) {
    return IsHChip(chip) || chip == "FT232R" || chip == "FT245R" || chip == "FT232BM" ||
           chip == "FT2232C" || chip == "FT230X";
}

FtdiRate FtdiDivisorOf(const std::string& chip, char channel, int baud) {
    const bool fast = IsHChip(chip) && int64_t(baud) * 10 > kFastClock / 0x3fff;
    const int64_t clock = fast ? kFastClock : kSlowClock;
    const int64_t divider = fast ? kFastDivider : kSlowDivider;
    const Divisor divisor = ToClockBits(baud, clock, divider);
    const uint32_t encoded = divisor.encoded | (fast ? 0x20000u : 0u);
    FtdiRate rate;
    rate.baud = int(divisor.baud);
    rate.value = uint16_t(encoded & 0xFFFF);
    // An H chip's index carries the channel (libftdi's interface index, 1 for
    // A or a chip of one) below the divisor's high bits.
    rate.index = IsHChip(chip)
                     ? uint16_t(((encoded >> 8) & 0xFF00) | (channel ? channel - 'A' + 1 : 1))
                     : uint16_t(encoded >> 16);
    rate.eighths = divisor.eighths;
    // A byte is four baud periods: 4 × eighths / 8 / (clock / divider).
    rate.tickHz = 2 * clock / divider;
    return rate;
}

FtdiRateBounds FtdiBoundsOf(const std::string& chip) {
    FtdiRate fastest = FtdiDivisorOf(chip, 0, int(kFastClock));
    fastest.baud /= 4;
    // 45 bytes a second asks for a divisor beyond its bits: libftdi gives
    // the largest, and that is within its tolerance of what was asked.
    FtdiRate slowest = FtdiDivisorOf(chip, 0, 4 * 45);
    slowest.baud = 45;
    return {fastest, slowest};
}

std::optional<FtdiRate> FtdiRateOf(const std::string& chip, char channel, int32_t stepUs) {
    if (!FtdiClocked(chip)) return std::nullopt;
    const FtdiRateBounds bounds = FtdiBoundsOf(chip);
    const double stepNs = double(stepUs) * 1000;
    if (stepNs <= bounds.fastest.IntervalNs()) {
        FtdiRate fastest = FtdiDivisorOf(chip, channel, 4 * bounds.fastest.baud);
        fastest.baud = bounds.fastest.baud;
        return fastest;
    }
    // libftdi takes a whole number of bytes a second: of the two around
    // Step, the one whose interval comes nearer.
    const double perSecond = 1e9 / stepNs;
    std::optional<FtdiRate> best;
    for (const double whole : {std::floor(perSecond), std::ceil(perSecond)}) {
        const auto baud = int(whole);
        if (baud <= 0) continue;
        FtdiRate rate = FtdiDivisorOf(chip, channel, 4 * baud);
        if (!WithinTolerance(rate.baud, 4 * int64_t(baud))) continue;
        rate.baud = baud;
        if (!best || std::abs(rate.IntervalNs() - stepNs) < std::abs(best->IntervalNs() - stepNs))
            best = rate;
    }
    // None where Step is slower than the largest divisor within tolerance.
    return best;
}

std::string FtdiRateText(const std::string& chip, int32_t stepUs) {
    if (!FtdiClocked(chip)) return {};
    const std::string step = "Step " + std::to_string(stepUs) + " \u00b5s: ";
    const std::optional<FtdiRate> rate = FtdiRateOf(chip, 0, stepUs);
    if (!rate)
        return step + "slower than the " + chip + "'s slowest, " +
               Microseconds(FtdiBoundsOf(chip).slowest.IntervalNs()) +
               " \u00b5s; the host times each byte";
    const std::string interval = Microseconds(rate->IntervalNs()) + " \u00b5s";
    if (rate->eighths * 1'000'000 == int64_t(stepUs) * rate->tickHz)
        return step + "the " + chip + " plays every " + interval;
    if (rate->eighths == FtdiBoundsOf(chip).fastest.eighths &&
        rate->tickHz == FtdiBoundsOf(chip).fastest.tickHz)
        return step + "the " + chip + "'s fastest is " + interval;
    return step + "the " + chip + "'s nearest is " + interval;
}

int FtdiBufferOf(const std::string& chip) {
    if (chip == "FT2232H") return 4096;
    if (chip == "FT4232H") return 2048;
    if (chip == "FT232H") return 1024;
    if (chip == "FT230X") return 512;
    if (chip == "FT232R" || chip == "FT245R") return 256;
    return 128;
}
