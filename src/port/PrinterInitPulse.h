#pragma once

#include <cstdint>

#include "port/PortIo.h"
#include "port/PpdevPort.h"

// The control register during the pulse and after it.
inline constexpr uint8_t kInitPulseLow = 0x08;  // nSelectIn on, nInit low
inline constexpr uint8_t kInitPulseHigh = 0x0C;

// What the firmware's initialise-printer service does to the printer port at
// `base`: nInit pulsed low through the control register with the printer
// selected, held a few milliseconds, released.
void PulsePrinterInit(PortIo& port, uint16_t base);
// The same through the device of a port without an address.
void PulsePrinterInit(PpdevPort& device);
