#pragma once

#include <cstdint>

// Milliseconds of the monotonic clock, 32 bits, wrapping: the system's tick.
uint32_t MonotonicMilliseconds();

// a - b across the wrap of a 32-bit tick counter.
inline int32_t TickDiff(uint32_t a, uint32_t b) {
    return int32_t(a - b);
}

// Nanoseconds of the same clock, whole: what the byte intervals and the
// record of a play are timed by.
int64_t SteadyClockNs();

// Nanoseconds of the wall clock (CLOCK_REALTIME), for a moment that a
// script logs beside its own.
int64_t WallClockNs();
