#pragma once

#include <compare>
#include <cstdint>
#include <string>

// An output reached by its name rather than an I/O address. A parport is a
// port the kernel lists without a base (a USB parallel cable, a board
// without I/O registers), "parportN", reached through its device alone; its
// registers are numbered as a printer port's from its base: data 0, status
// 1, control 2. An FTDI board is eight pins and nothing else: its one
// register, data 0, is the pins. Eight lines of a GPIO chip are the same:
// their one register is the lines.
struct OutputName {
    enum class Kind : uint8_t { Parport, Ftdi, Gpio };
    // Small, so that the byte writer reads its output in one plain atomic:
    // the kernel numbers at most 16 ports.
    uint8_t parport = 0;
    Kind kind = Kind::Parport;
    // Ftdi: the board's place among those the program found (PortIo::Boards).
    // Gpio: the line set's place among those the program was named
    // (PortIo::GpioIndexOf).
    uint8_t board = 0;

    bool IsFtdi() const { return kind == Kind::Ftdi; }
    bool IsGpio() const { return kind == Kind::Gpio; }
    // A byte is the pins' new state: no printer handshake.
    bool PinsOnly() const { return kind != Kind::Parport; }
    std::string Text() const {
        if (IsGpio()) return "GPIO line set " + std::to_string(board + 1);
        return IsFtdi() ? "FTDI board " + std::to_string(board + 1)
                        : "parport" + std::to_string(parport);
    }
    auto operator<=>(const OutputName&) const = default;
};
