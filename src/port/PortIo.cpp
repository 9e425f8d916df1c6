#include "port/PortIo.h"

#include <cstdio>

namespace {
constexpr int kPrinterCount = 3;
constexpr const char* kNoSuchOutput = "no such output";
}  // namespace

void InitPrinterPorts(PortIo& port) {
    for (int printer = 0; printer < kPrinterCount; ++printer) port.PrinterInit(printer);
}

std::string HexAddress(uint16_t address) {
    char text[8];
    std::snprintf(text, sizeof text, "%Xh", unsigned{address});
    return text;
}

PortError::PortError(uint16_t address, const std::string& reason)
    : std::runtime_error("No access to I/O port " + HexAddress(address) + ": " + reason) {}

PortError::PortError(int printer, const std::string& reason)
    : std::runtime_error("No access to printer port " + std::to_string(printer) + ": " + reason) {}

PortError::PortError(const OutputName& output, const std::string& reason)
    : std::runtime_error("No access to " + output.Text() + ": " + reason) {}

void NoSuchOutput(const OutputName& output) {
    throw PortError(output, kNoSuchOutput);
}

uint8_t PortIo::OutputIn(const OutputName& output, uint16_t) {
    NoSuchOutput(output);
}

void PortIo::OutputOut(const OutputName& output, uint16_t, uint8_t) {
    NoSuchOutput(output);
}

PortIo& PortIo::WayTo(uint16_t, uint16_t) {
    return *this;
}

PortRoute PortIo::RouteOfOutput(const OutputName&) const {
    return {PortRoute::Kind::Refused, {}, kNoSuchOutput};
}
