#include "LoopRate.h"

#include <cstdint>

#include "Stopwatch.h"
#include "port/SpinLoop.h"

namespace {
constexpr uint32_t kPassLoops = 1'000'000;
}

double LoopRateOnClock(std::chrono::milliseconds span) {
    const Clock::time_point start = Clock::now();
    const Clock::time_point end = start + span;
    uint64_t loops = 0;
    Clock::time_point now;
    do {
        SpinLoop(kPassLoops);
        loops += kPassLoops;
        now = Clock::now();
    } while (now < end);
    return double(loops) / Microseconds(now - start);
}
