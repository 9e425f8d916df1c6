#pragma once

#include <cstdint>

// a - b across the wrap of a 32-bit tick counter.
inline int32_t TickDiff(uint32_t a, uint32_t b) {
    return int32_t(a - b);
}
