#pragma once

#include <algorithm>
#include <atomic>
#include <cstdint>

// The one busy-wait of the program: counts `count` down to 0. Every wait and
// the calibration run this same loop, so LoopsPerUs iterations take about one
// microsecond wherever it is called.
void SpinLoop(uint32_t count);

// Iterations of one microsecond: a LoopsPerUs of 0 or below waits not at
// all. A negative one comes only from a hand-edited setting, and taken as
// unsigned it would be a huge count.
inline uint32_t LoopsPerMicrosecond(int32_t loopsPerUs) {
    return loopsPerUs > 0 ? uint32_t(loopsPerUs) : 0;
}

// The waits of the printer handshake: half a microsecond between the
// accesses, two and a half after the byte.
struct HandshakeWaits {
    uint32_t half;
    uint32_t full;  // 2 x L + half
};

// The largest LoopsPerUs whose wait after a byte still fits the count:
// 1,717,986,918, for which 2 x L + half is 2^32 - 1. Only a hand-edited
// setting goes beyond it, and waits as long as this one rather than wrap
// around to a short wait.
inline constexpr uint32_t kMaxHandshakeLoopsPerUs = 2 * (UINT32_MAX / 5);
static_assert(2 * uint64_t{kMaxHandshakeLoopsPerUs} + kMaxHandshakeLoopsPerUs / 2 == UINT32_MAX);

inline HandshakeWaits HandshakeWaitsFor(int32_t loopsPerUs) {
    const uint32_t loops = std::min(LoopsPerMicrosecond(loopsPerUs), kMaxHandshakeLoopsPerUs);
    const uint32_t half = loops >> 1;
    return {half, 2 * loops + half};
}

// `microseconds` passes of one microsecond each, reading `loopsPerUs` afresh
// for every pass so that a calibration takes effect at once. Returns early
// once `abandon` is set. Tests put a recorder in place of `spin`.
void DelayUs(uint32_t microseconds, const std::atomic<int32_t>& loopsPerUs,
             const std::atomic<bool>* abandon = nullptr, void (*spin)(uint32_t) = &SpinLoop);
