#pragma once

#include <cstdint>

// Milliseconds of the monotonic clock, 32 bits, wrapping: the system's tick.
uint32_t MonotonicMilliseconds();
