#pragma once

#include <cstdint>

// Milliseconds of the monotonic clock, 32 bits, wrapping: the system's tick.
uint32_t MonotonicMilliseconds();

// Nanoseconds of the same clock, whole: what the byte intervals and the
// record of a play are timed by.
int64_t SteadyClockNs();

// Nanoseconds of the wall clock (CLOCK_REALTIME), for a moment that a
// script logs beside its own.
int64_t WallClockNs();
