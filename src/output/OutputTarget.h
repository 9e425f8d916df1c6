#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "ftdi/FtdiBoard.h"
#include "port/OutputName.h"
#include "port/ParportList.h"

class PortIo;

// An I/O base: a printer port, which takes the printer handshake, or a bank
// of seven ports.
struct IoBase {
    uint16_t base = 0;
    bool printer = false;

    auto operator<=>(const IoBase&) const = default;
};

// What the bytes go to: an I/O base, or an output reached by its name, which
// has its own accesses and a printer port's lines.
using OutputTarget = std::variant<IoBase, OutputName>;

// The output that a port's text names: a hexadecimal address as ever, or a
// port the kernel lists by its name, "parportN" in any case: its base, or,
// without one, the port by that name; or an FTDI board of `boards`:
// "ftdi", the first, "ftdi:SERIAL" or "ftdi:BUS-PORTS" (its USB path), with
// ":A" to ":D" for a channel, the first where none is given. None for any
// other text, a name the kernel does not list or a board not found
// included. GPIO lines are those of `gpio`'s chips (see GpioLineSetOfText),
// none where it is null.
std::optional<OutputTarget> OutputOfText(std::string_view text,
                                         const std::vector<ListedParport>& listed,
                                         const std::vector<FtdiBoard>& boards = {},
                                         const PortIo* gpio = nullptr);

// Whether the text is meant for a board: "ftdi" in any case at its start.
bool StartsWithFtdi(std::string_view text);

// The I/O base at `address`, which takes the printer handshake where
// TakesPrinterHandshake says.
IoBase IoBaseAt(uint16_t address, const std::vector<ListedParport>& listed);

// Whether the printer handshake goes to `address`: the three standard bases,
// listed or not, and the base of every port the kernel lists. Every other
// address is a bank of seven ports.
bool TakesPrinterHandshake(uint16_t address, const std::vector<ListedParport>& listed);

// Whether the output takes the printer handshake: a named parport always
// does, an FTDI board or a GPIO chip's lines, eight pins alone, never.
bool TakesPrinterHandshake(const OutputTarget& output);

class PortIo;
struct PortRoute;

// The way `port` reaches the output.
PortRoute RouteToOutput(const PortIo& port, const OutputTarget& output);

// "378h" or "parport2": how the output appears in messages.
std::string OutputText(const OutputTarget& output);
