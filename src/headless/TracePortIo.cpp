#include "headless/TracePortIo.h"

#include <utility>

TracePortIo::TracePortIo(std::unique_ptr<PortIo> device, std::FILE* out)
    : device_(std::move(device)), out_(out) {}

uint8_t TracePortIo::PortIn(uint16_t address) {
    const uint8_t value = device_->PortIn(address);
    std::fprintf(out_, "in %X -> %02X\n", unsigned(address), unsigned(value));
    return value;
}

void TracePortIo::PortOut(uint16_t address, uint8_t value) {
    device_->PortOut(address, value);
    std::fprintf(out_, "out %X %02X\n", unsigned(address), unsigned(value));
}

void TracePortIo::PrinterInit(int printer) {
    device_->PrinterInit(printer);
    std::fprintf(out_, "init %d\n", printer);
}
