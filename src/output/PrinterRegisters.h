#pragma once

#include <cstdint>

#include "port/OutputName.h"
#include "port/PortIo.h"

// The ways to a printer port's three registers, by their offsets from its
// base, for the handshake to write through.

// A printer port's registers at its I/O base.
struct AtBase {
    PortIo& port;
    uint16_t base;
    uint8_t In(uint16_t offset) const { return port.PortIn(uint16_t(base + offset)); }
    void Out(uint16_t offset, uint8_t value) const { port.PortOut(uint16_t(base + offset), value); }
};

// A named output's registers, by its name.
struct ByName {
    PortIo& port;
    OutputName output;
    uint8_t In(uint16_t offset) const { return port.OutputIn(output, offset); }
    void Out(uint16_t offset, uint8_t value) const { port.OutputOut(output, offset, value); }
};
