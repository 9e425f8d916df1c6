#pragma once

#include <QString>

#include "port/PortIo.h"

// How the accesses to the current address reach the hardware, in the status
// bar: the ppdev device, raw port I/O, the simulated device, or no access.
QString RouteText(const PortRoute& route);

// The same at more length, with the address and what is missing, for the
// window's about text.
QString RouteDescription(uint16_t address, const PortRoute& route);
