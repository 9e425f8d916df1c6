#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

// An I/O port access that the system refused.
class PortError : public std::runtime_error {
public:
    PortError(uint16_t address, const std::string& reason);
    PortError(int printer, const std::string& reason);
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
};

// "378h": how addresses appear in messages.
std::string HexAddress(uint16_t address);
