#pragma once

#include <compare>
#include <cstdint>
#include <string>

// An output reached by its name rather than an I/O address: a port the
// kernel lists without a base (a USB parallel cable, a board without I/O
// registers), "parportN", reached through its device alone. Its registers
// are numbered as a printer port's from its base: data 0, status 1,
// control 2.
struct OutputName {
    // Small, so that the byte writer reads its output in one plain atomic:
    // the kernel numbers at most 16 ports.
    uint8_t parport = 0;

    std::string Text() const { return "parport" + std::to_string(parport); }
    auto operator<=>(const OutputName&) const = default;
};
