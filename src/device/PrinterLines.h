#pragma once

#include <array>
#include <cstdint>

// A line of the printer port's status or control register, by the name its
// pin has on the connector. The port inverts some lines between the pin and
// the register bit; a board, and the device view, sees the pin.
struct PrinterLine {
    const char* name;
    uint8_t mask;
    bool inverted;
};

inline constexpr std::array<PrinterLine, 5> kStatusLines{{
    {"BUSY", 0x80, true},
    {"ACK", 0x40, false},
    {"PE", 0x20, false},
    {"SELECT", 0x10, false},
    {"ERROR", 0x08, false},
}};

inline constexpr std::array<PrinterLine, 4> kControlLines{{
    {"STROBE", 0x01, true},
    {"AUTOFEED", 0x02, true},
    {"INIT", 0x04, false},
    {"SELECT IN", 0x08, true},
}};

inline constexpr bool LineHigh(uint8_t registerValue, PrinterLine line) {
    return ((registerValue & line.mask) != 0) != line.inverted;
}

inline constexpr uint8_t WithLine(uint8_t registerValue, PrinterLine line, bool high) {
    return high != line.inverted ? uint8_t(registerValue | line.mask)
                                 : uint8_t(registerValue & ~line.mask);
}
