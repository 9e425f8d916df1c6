#include "port/PrinterInitPulse.h"

#include <chrono>
#include <thread>

#include "port/PrinterPort.h"

namespace {
constexpr auto kInitHold = std::chrono::milliseconds(5);

template <typename WriteControl>
void Pulse(WriteControl writeControl) {
    writeControl(kInitPulseLow);
    std::this_thread::sleep_for(kInitHold);
    writeControl(kInitPulseHigh);
}

}  // namespace

void PulsePrinterInit(PortIo& port, uint16_t base) {
    const uint16_t control = uint16_t(base + kControlRegister);
    Pulse([&](uint8_t value) { port.PortOut(control, value); });
}

void PulsePrinterInit(PpdevPort& device) {
    Pulse([&](uint8_t value) { device.Out(kControlRegister, value); });
}
