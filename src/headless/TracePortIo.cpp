#include "headless/TracePortIo.h"

#include <cstdio>
#include <utility>

TracePortIo::TracePortIo(std::unique_ptr<PortIo> device, TraceOutput& out)
    : device_(std::move(device)), out_(out) {}

template <typename... Values>
void TracePortIo::Trace(const char* format, Values... values) {
    char line[32];
    const int size = std::snprintf(line, sizeof line, format, values...);
    out_.Append(line, size_t(size));
}

uint8_t TracePortIo::PortIn(uint16_t address) {
    const uint8_t value = device_->PortIn(address);
    Trace("in %X -> %02X\n", unsigned(address), unsigned(value));
    return value;
}

void TracePortIo::PortOut(uint16_t address, uint8_t value) {
    device_->PortOut(address, value);
    Trace("out %X %02X\n", unsigned(address), unsigned(value));
}

uint8_t TracePortIo::OutputIn(const OutputName& output, uint16_t reg) {
    const uint8_t value = device_->OutputIn(output, reg);
    Trace("in parport%d+%X -> %02X\n", output.parport, unsigned(reg), unsigned(value));
    return value;
}

void TracePortIo::OutputOut(const OutputName& output, uint16_t reg, uint8_t value) {
    device_->OutputOut(output, reg, value);
    Trace("out parport%d+%X %02X\n", output.parport, unsigned(reg), unsigned(value));
}

void TracePortIo::PrinterInit(int printer) {
    device_->PrinterInit(printer);
    Trace("init %d\n", printer);
}
