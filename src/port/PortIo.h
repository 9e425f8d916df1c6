#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "ftdi/FtdiBoard.h"
#include "gpio/GpioChip.h"
#include "port/OutputName.h"
#include "port/ParportList.h"
#include "port/PortProblem.h"

class ChipStream;

// "378h": how addresses appear in messages.
std::string HexAddress(uint16_t address);

// An I/O port access that the system refused.
class PortError : public std::runtime_error {
public:
    PortError(uint16_t address, const std::string& reason);
    PortError(int printer, const std::string& reason);
    PortError(const OutputName& output, const std::string& reason);
};

// The device behind a port went away while the program used it (a port
// unplugged, its driver unloaded): unlike a refused byte, this ends playback.
class PortGone : public PortError {
public:
    using PortError::PortError;
};

// An access refused for a reason that the program can tell, and mend.
class PortRefused : public PortError {
public:
    PortRefused(uint16_t address, const PortProblem& problem)
        : PortError(address, ProblemText(problem)), port(HexAddress(address)), problem(problem) {}
    PortRefused(const OutputName& output, const PortProblem& problem)
        : PortError(output, ProblemText(problem)), port(output.Text()), problem(problem) {}
    // The address as messages show it, or the output's name.
    const std::string port;
    const PortProblem problem;
};

// How the accesses to one address reach the hardware.
struct PortRoute {
    enum class Kind { Ppdev, Raw, Simulated, Refused, Usb, Gpio };
    Kind kind = Kind::Simulated;
    // Ppdev: the device file; Usb: the board's name; Gpio: the chip and lines
    std::string device;
    std::string refusal;  // Refused: why, and what to grant
    // Refused: the reason, where the program knows it; Raw to a listed port:
    // why its device did not serve.
    std::optional<PortProblem> problem = std::nullopt;

    bool operator==(const PortRoute&) const = default;
};

// The machine's I/O address space and its printer ports. Every call is one
// access, done at once and in program order.
class PortIo {
public:
    virtual ~PortIo() = default;
    virtual uint8_t PortIn(uint16_t address) = 0;
    virtual void PortOut(uint16_t address, uint8_t value) = 0;
    // Initialises the machine's printer port number `printer` (0, 1 or 2);
    // nothing happens when there is no such port.
    virtual void PrinterInit(int printer) = 0;
    virtual PortRoute RouteOf(uint16_t address) const = 0;
    // A named output's register `reg` (see OutputName); where nothing
    // reaches such an output, by default, a refused access raises PortError.
    virtual uint8_t OutputIn(const OutputName& output, uint16_t reg);
    virtual void OutputOut(const OutputName& output, uint16_t reg, uint8_t value);
    // Refused by default, as no such output is reached.
    virtual PortRoute RouteOfOutput(const OutputName& output) const;
    // The ports the kernel lists, reached through this; none by default.
    virtual std::vector<ListedParport> Parports() const { return {}; }
    // The FTDI boards found on the bus, each a named output; none by default.
    virtual std::vector<FtdiBoard> Boards() const { return {}; }
    // The GPIO chips as they are now, the holders of their lines included;
    // none by default.
    virtual std::vector<GpioChip> GpioChips() const { return {}; }
    // The place of `set` among the line sets reached through this, given it
    // where it had none; none where no GPIO line is reached.
    virtual std::optional<uint8_t> GpioIndexOf(const GpioLineSet&) const { return std::nullopt; }
    // Gives back what a named output holds until its next access (GPIO
    // lines, to their chip); nothing by default.
    virtual void ReleaseOutputs() {}
    // The board behind a named output, for a play its chip times itself;
    // none for any other output or a board that cannot be had.
    virtual ChipStream* StreamTo(const OutputName&) { return nullptr; }
    // What `address` holds, where the device can tell without an access (the
    // simulated device's registers); none by default, as on a real port.
    virtual std::optional<uint8_t> Holds(uint16_t) const { return std::nullopt; }
    // What does the accesses to the `count` addresses from `base` just as
    // this would, as long as nothing that decides their way changes (a tap
    // begins to listen): where this only passes them on unchanged, the way
    // further on, so that a caller that asks again for each byte spares each
    // access the calls in between. By default this itself.
    virtual PortIo& WayTo(uint16_t base, uint16_t count);
};

// Raises the PortError of an access to an output that nothing reaches.
[[noreturn]] void NoSuchOutput(const OutputName& output);

// Initialises printer ports 0, 1 and 2, as the program does when it starts
// and, on a printer base, when it ends.
void InitPrinterPorts(PortIo& port);
