#pragma once

#include <cstdint>

#include "port/PortIo.h"

// What the firmware's initialise-printer service does to the printer port at
// `base`: nInit pulsed low through the control register with the printer
// selected, held a few milliseconds, released.
void PulsePrinterInit(PortIo& port, uint16_t base);
