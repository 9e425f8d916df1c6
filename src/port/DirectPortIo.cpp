#include "port/DirectPortIo.h"

#include <cerrno>
#include <cstring>
#include <string>

#include "port/ParportList.h"
#include "port/PortInstructions.h"
#include "port/PrinterInitPulse.h"

#if VELMARA_HAS_PORT_IO

uint8_t DirectPortIo::PortIn(uint16_t address) {
    return inb(address);
}

void DirectPortIo::PortOut(uint16_t address, uint8_t value) {
    outb(value, address);
}

void DirectPortIo::PrinterInit(int printer) {
    if (const auto base = ListedParportBase(printer)) PulsePrinterInit(*this, *base);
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
