#include "port/PortIo.h"

#include <cstdio>

std::string HexAddress(uint16_t address) {
    char text[8];
    std::snprintf(text, sizeof text, "%Xh", unsigned{address});
    return text;
}

PortError::PortError(uint16_t address, const std::string& reason)
    : std::runtime_error("No access to I/O port " + HexAddress(address) + ": " + reason) {}

PortError::PortError(int printer, const std::string& reason)
    : std::runtime_error("No access to printer port " + std::to_string(printer) + ": " + reason) {}
