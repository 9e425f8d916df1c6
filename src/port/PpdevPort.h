#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "port/ParportFiles.h"

// The port could not be had: `error` (an errno) at the open of the device
// or at the claim of the port.
class PpdevRefused : public std::runtime_error {
public:
    enum class Stage { Open, Claim };
    PpdevRefused(Stage stage, int error, const std::string& what)
        : std::runtime_error(what), stage(stage), error(error) {}
    const Stage stage;
    const int error;
};

// One parallel port reached through the kernel's ppdev driver (/dev/parportN),
// claimed for this program alone from construction to destruction. Its three
// registers map onto the driver's calls, each access one system call:
// base + 0 the data register, base + 1 the status register as the port
// presents it (the bits as they are, not the driver's inverted view),
// base + 2 the control register, bits 0 to 3. Safe to use from several
// threads, as the driver serialises the calls.
class PpdevPort {
public:
    // Opens and claims `device`; a port that cannot be had raises
    // PpdevRefused.
    PpdevPort(std::shared_ptr<ParportFiles> files, std::string device, uint16_t base);
    ~PpdevPort();  // releases the port and closes the device
    PpdevPort(const PpdevPort&) = delete;
    PpdevPort& operator=(const PpdevPort&) = delete;

    // `address` is base + 0, 1 or 2. A refused access raises PortError;
    // PortGone when the device went away.
    uint8_t In(uint16_t address);
    void Out(uint16_t address, uint8_t value);

    const std::string& Device() const { return device_; }
    uint16_t Base() const { return base_; }

private:
    void Call(uint16_t address, unsigned long request, uint8_t& value);
    // The failures, out of the way of every access that succeeds: their
    // messages are built only when they happen.
    [[noreturn, gnu::cold]] void Fail(uint16_t address, int error) const;
    [[noreturn, gnu::cold]] void RefuseDataLinesInput(uint16_t address, uint8_t value) const;
    [[noreturn, gnu::cold]] void Refuse(uint16_t address, std::string_view reason) const;

    std::shared_ptr<ParportFiles> files_;
    std::string device_;
    uint16_t base_;
    int fd_ = -1;
};
