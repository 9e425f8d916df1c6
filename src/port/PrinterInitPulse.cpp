#include "port/PrinterInitPulse.h"

#include <chrono>
#include <thread>

#include "port/PrinterPort.h"

namespace {
constexpr uint8_t kInitLow = 0x08;  // nSelectIn on, nInit low
constexpr uint8_t kInitHigh = 0x0C;
constexpr auto kInitHold = std::chrono::milliseconds(5);
}  // namespace

void PulsePrinterInit(PortIo& port, uint16_t base) {
    const uint16_t control = uint16_t(base + kControlRegister);
    port.PortOut(control, kInitLow);
    std::this_thread::sleep_for(kInitHold);
    port.PortOut(control, kInitHigh);
}
