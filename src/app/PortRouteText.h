#pragma once

#include <QString>
#include <cstdint>
#include <optional>

#include "port/PortIo.h"

// How the accesses to the current address reach the hardware (`route`), in the status
// bar: the ppdev device, raw port I/O, the simulated device or no access;
// with no address (the Port text is none) that no port is touched at all.
QString RouteText(std::optional<uint16_t> address, const std::optional<PortRoute>& route);

// The same at more length, with the address and what is missing, for the
// window's about text.
QString RouteDescription(std::optional<uint16_t> address, const std::optional<PortRoute>& route);
