#pragma once

#include <atomic>
#include <cstdint>

// The one busy-wait of the program: counts `count` down to 0. Every wait and
// the calibration run this same loop, so LoopsPerUs iterations take about one
// microsecond wherever it is called.
void SpinLoop(uint32_t count);

// Ten iterations a nanosecond, faster than any processor runs this loop: only
// a hand-edited setting, or a tick counter gone wrong, goes beyond it.
inline constexpr int32_t kMaxLoopsPerUs = 10000;

// Iterations of one microsecond: a LoopsPerUs of 0 or below waits not at all,
// one beyond any possible measurement waits as long as the largest one.
inline uint32_t LoopsPerMicrosecond(int32_t loopsPerUs) {
    if (loopsPerUs <= 0) return 0;
    return uint32_t(loopsPerUs < kMaxLoopsPerUs ? loopsPerUs : kMaxLoopsPerUs);
}

// The waits of the printer handshake: half a microsecond between the
// accesses, two and a half after the byte.
struct HandshakeWaits {
    uint32_t half;
    uint32_t full;  // 2 x L + half
};

inline HandshakeWaits HandshakeWaitsFor(int32_t loopsPerUs) {
    const uint32_t loops = LoopsPerMicrosecond(loopsPerUs);
    const uint32_t half = loops >> 1;
    return {half, 2 * loops + half};
}

// `microseconds` passes of one microsecond each, reading `loopsPerUs` afresh
// for every pass so that a calibration takes effect at once. Returns early
// once `abandon` is set. Tests put a recorder in place of `spin`.
void DelayUs(uint32_t microseconds, const std::atomic<int32_t>& loopsPerUs,
             const std::atomic<bool>* abandon = nullptr, void (*spin)(uint32_t) = &SpinLoop);
