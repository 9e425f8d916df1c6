#pragma once

#include "port/PortIo.h"

// Raw access to the machine's I/O ports. Only valid once the kernel has
// granted the port permission (RequestPortAccess()) on the main thread, and
// only on that thread and the threads created after it.
class DirectPortIo : public PortIo {
public:
    uint8_t PortIn(uint16_t address) override;
    void PortOut(uint16_t address, uint8_t value) override;
    void PrinterInit(int printer) override;
    PortRoute RouteOf(uint16_t) const override { return {PortRoute::Kind::Raw, {}, {}}; }
};
