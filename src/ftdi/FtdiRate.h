#pragma once

#include <cstdint>
#include <optional>
#include <string>

// The rate at which a chip in asynchronous bit-bang sets its pins from its
// buffer, as its baud-rate divisor gives it. The byte rate is a quarter of
// the baud rate (libftdi's ftdi_set_baudrate asks for four times the rate in
// bit-bang for that reason). The baud rate is a base clock over a divisor of
// whole eighths: 3 MHz (48 MHz / 16) on the FT232R, FT245R, FT232BM and
// FT2232C, where a byte lasts eighths / 6 MHz; 12 MHz (120 MHz / 10) on the
// H chips, where it lasts eighths / 24 MHz, with 3 MHz again for baud rates
// below 733 that 12 MHz cannot divide down to.
struct FtdiRate {
    int baud = 0;        // the rate ftdi_set_baudrate is given, before its × 4
    uint16_t value = 0;  // the divisor as libftdi sends it
    uint16_t index = 0;  // its high bits, with the channel on an H chip
    // A byte lasts `eighths` / `tickHz` seconds, exactly.
    int64_t eighths = 0;
    int64_t tickHz = 0;

    double IntervalNs() const { return double(eighths) * 1e9 / double(tickHz); }
    bool operator==(const FtdiRate&) const = default;
};

// The chip's fastest and slowest byte rates.
struct FtdiRateBounds {
    FtdiRate fastest;
    FtdiRate slowest;
};

// Whether the chip (FtdiBoard::chip) has a bit-bang clock the program knows.
bool FtdiClocked(const std::string& chip);
FtdiRateBounds FtdiBoundsOf(const std::string& chip);

// The divisor libftdi picks for `baud` (already × 4) on `chip`'s `channel`
// (0 on a chip of one, 'A'..'D'), and the byte interval it gives.
FtdiRate FtdiDivisorOf(const std::string& chip, char channel, int baud);

// The rate Step maps to: the chip's nearest to one byte each `stepUs`, the
// fastest for a Step faster than it; none for a Step slower than the chip's
// slowest, which the host then times byte by byte. Its `baud` is within
// libftdi's tolerance of 5 % of what it sends, so ftdi_set_baudrate takes it.
std::optional<FtdiRate> FtdiRateOf(const std::string& chip, char channel, int32_t stepUs);

// How the chip's interval stands to Step, in the command line's English:
// "Step 7 µs: the FT232R plays every 7.0000 µs", "Step 1 µs: the FT232R's
// nearest is 1.3333 µs", or the host timing a Step slower than the chip can.
std::string FtdiRateText(const std::string& chip, int32_t stepUs);

// The bytes the chip holds on its way to the pins: its buffer from the USB.
int FtdiBufferOf(const std::string& chip);
