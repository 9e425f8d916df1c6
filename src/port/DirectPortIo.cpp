#include "port/DirectPortIo.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

#include "port/PortInstructions.h"
#include "port/PrinterPort.h"

namespace {

// The kernel lists parallel ports in the order the firmware found them
// (3BCh, 378h, 278h), which is the numbering of the printer service.
std::optional<uint16_t> ParallelPortBase(int printer) {
    std::ifstream file("/proc/sys/dev/parport/parport" + std::to_string(printer) + "/base-addr");
    unsigned base = 0;
    if (file >> base && base > 0 && base < 0x10000) return uint16_t(base);
    return std::nullopt;
}

}  // namespace

#if VELMARA_HAS_PORT_IO

uint8_t DirectPortIo::PortIn(uint16_t address) {
    return inb(address);
}

void DirectPortIo::PortOut(uint16_t address, uint8_t value) {
    outb(value, address);
}

void DirectPortIo::PrinterInit(int printer) {
    const auto base = ParallelPortBase(printer);
    if (!base) return;
    // What the firmware's initialise-printer service does: pulse nInit low
    // with the printer selected, hold it a few milliseconds, release it.
    const uint16_t control = uint16_t(*base + kControlRegister);
    outb(0x08, control);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    outb(0x0C, control);
}

#else

uint8_t DirectPortIo::PortIn(uint16_t address) {
    throw PortError(address, std::strerror(ENOSYS));
}

void DirectPortIo::PortOut(uint16_t address, uint8_t) {
    throw PortError(address, std::strerror(ENOSYS));
}

void DirectPortIo::PrinterInit(int printer) {
    throw PortError(printer, std::strerror(ENOSYS));
}

#endif
