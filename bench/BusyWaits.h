#pragma once

#include <cstdint>

#include "PlaybackCell.h"

// Runs the busy waits of one played byte over and over for about `budget`:
// the handshake waits of its write (printer path only), then the delay
// after it. Gives their time per byte in microseconds.
double WaitsAloneUsPerByte(Path path, uint32_t stepUs, int32_t loopsPerUs, Clock::duration budget);
