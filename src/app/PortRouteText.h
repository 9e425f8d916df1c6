#pragma once

#include <QString>
#include <cstdint>
#include <optional>

#include "output/OutputTarget.h"
#include "port/PortIo.h"

// How the accesses to the current output reach the hardware (`route`), in the status
// bar: the ppdev device, raw port I/O, the simulated device or no access;
// with no output (the Port text names none) that no port is touched at all.
QString RouteText(const std::optional<OutputTarget>& output, const std::optional<PortRoute>& route);

// The same at more length, with the address or the output's name and what
// is missing, for the window's about text.
QString RouteDescription(const std::optional<OutputTarget>& output,
                         const std::optional<PortRoute>& route);
