#include "CalibrationCheck.h"

#include "LoopRate.h"
#include "Stopwatch.h"
#include "port/Calibration.h"
#include "port/Timing.h"

namespace {
constexpr int kRuns = 5;
}

std::vector<CalibrationRun> MeasureCalibration() {
    std::vector<CalibrationRun> runs;
    for (int run = 0; run < kRuns; ++run) {
        const double before = LoopRateOnClock();
        const Clock::time_point start = Clock::now();
        const int32_t loopsPerUs = MeasureLoopsPerUs(&MonotonicMilliseconds);
        const double tookMs = Microseconds(Clock::now() - start) / 1000;
        runs.push_back({loopsPerUs, tookMs, before, LoopRateOnClock()});
    }
    return runs;
}
