#pragma once

#include <cstdint>

// The signed 32-bit product as the machine's multiply gives it: modulo 2^32
// on overflow, where the plain C++ product would be undefined.
inline int32_t WrappingMul(int32_t a, int32_t b) {
    return int32_t(uint32_t(a) * uint32_t(b));
}
