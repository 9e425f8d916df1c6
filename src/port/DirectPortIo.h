#pragma once

#include <string>

#include "port/PortIo.h"

// Raw access to the machine's I/O ports. Only valid once
// RequestRawPortAccess() has succeeded on the main thread, and only on that
// thread and the threads created after it.
class DirectPortIo : public PortIo {
public:
    uint8_t PortIn(uint16_t address) override;
    void PortOut(uint16_t address, uint8_t value) override;
    void PrinterInit(int printer) override;
    PortRoute RouteOf(uint16_t) const override { return {PortRoute::Kind::Raw, {}, {}}; }
};

struct RawPortAccess {
    bool granted = false;
    std::string reason;  // why the kernel refused, when it did
};

// Asks the kernel for the whole I/O port range. The permission belongs to the
// calling thread and passes only to threads created afterwards, so this must
// run before anything starts a thread. Once granted, the process gives up its
// privileges: back to the invoking user when started through sudo, and every
// capability dropped; the port permission stays.
RawPortAccess RequestRawPortAccess();
