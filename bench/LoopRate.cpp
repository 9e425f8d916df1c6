/*
 * Times short stretches of the busy-wait loop and takes the median of their rates.
 */
#include "LoopRate.h"

#include <cstdint>
#include <vector>

#include "Stopwatch.h"
#include "port/SpinLoop.h"

namespace {

constexpr uint32_t kPassLoops = 10'000;
constexpr int kStretches = 20;
constexpr auto kStretch = std::chrono::milliseconds(10);

double StretchRate() {
    const Clock::time_point start = Clock::now();
    const Clock::time_point end = start + kStretch;
    uint64_t loops = 0;
    Clock::time_point now;
    do {
        SpinLoop(kPassLoops);
        loops += kPassLoops;
        now = Clock::now();
    } while (now < end);
    // Divides by the time really taken, since the last pass runs past the end: 2,000,000 loops in
    // 10,050 µs give 199 per µs.
    return double(loops) / Microseconds(now - start);
}

}  // namespace

double LoopRateOnClock() {
    std::vector<double> rates;
    for (int stretch = 0; stretch < kStretches; ++stretch) rates.push_back(StretchRate());
    return Median(std::move(rates));
}
