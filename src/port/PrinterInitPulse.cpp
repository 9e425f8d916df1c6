#include "port/PrinterInitPulse.h"

#include <chrono>
#include <thread>

#include "port/PrinterPort.h"

namespace {
constexpr auto kInitHold = std::chrono::milliseconds(5);
}  // namespace

void PulsePrinterInit(PortIo& port, uint16_t base) {
    const uint16_t control = uint16_t(base + kControlRegister);
    port.PortOut(control, kInitPulseLow);
    std::this_thread::sleep_for(kInitHold);
    port.PortOut(control, kInitPulseHigh);
}
