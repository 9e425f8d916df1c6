/*
 * Runs the program's loop calibration and records what it gives and how long it takes. One series
 * sets each calibration between two clock-based rates of the loop; the other alternates a
 * calibration on a quiet machine with one beside shell loops. The first throws when a calibration
 * fails, while the second counts the failure and goes on.
 */
#include "CalibrationCheck.h"

#include <optional>
#include <stdexcept>

#include "BusyLoops.h"
#include "LoopRate.h"
#include "Stopwatch.h"
#include "port/Calibration.h"

namespace {

constexpr int kRuns = 5;
// Six shell loops on two processors made the first calibrations store a
// third of the loop's rate.
constexpr int kBusyLoopsPerProcessor = 3;

void Calibrate(CalibrationSeries& series) {
    const Clock::time_point start = Clock::now();
    const std::optional<int32_t> loopsPerUs = MeasureLoopsPerUs(SystemCalibrationClocks());
    // Recorded before the result is looked at, so tookMs also holds the failed runs and can be
    // longer than loopsPerUs.
    series.tookMs.push_back(Microseconds(Clock::now() - start) / 1000);
    if (loopsPerUs)
        series.loopsPerUs.push_back(*loopsPerUs);
    else
        ++series.failed;
}

}  // namespace

int32_t CalibratedLoopsPerUs() {
    const std::optional<int32_t> loopsPerUs = MeasureLoopsPerUs(SystemCalibrationClocks());
    if (!loopsPerUs) throw std::runtime_error("the machine is too busy to calibrate");
    return *loopsPerUs;
}

std::vector<CalibrationRun> MeasureCalibration() {
    std::vector<CalibrationRun> runs;
    for (int run = 0; run < kRuns; ++run) {
        const double before = LoopRateOnClock();
        const Clock::time_point start = Clock::now();
        const int32_t loopsPerUs = CalibratedLoopsPerUs();
        const double tookMs = Microseconds(Clock::now() - start) / 1000;
        runs.push_back({loopsPerUs, tookMs, before, LoopRateOnClock()});
    }
    return runs;
}

CalibrationUnderLoad MeasureCalibrationUnderLoad() {
    CalibrationUnderLoad figures;
    for (int run = 0; run < kRuns; ++run) {
        Calibrate(figures.quiet);
        // Lives to the end of the loop's body, so the next quiet calibration starts after these
        // loops are killed and reaped.
        const BusyLoops load(kBusyLoopsPerProcessor);
        figures.busyLoops = load.Count();
        Calibrate(figures.loaded);
    }
    return figures;
}
