#include "CalibrationCheck.h"

#include "Stopwatch.h"
#include "port/Calibration.h"
#include "port/SpinLoop.h"

namespace {
constexpr int kProgramRuns = 5;
constexpr int kClockRuns = 3;
// About a second a run: long enough that the clock's own error vanishes.
constexpr uint32_t kClockLoops = 2'000'000'000;
}  // namespace

CalibrationFigures MeasureCalibration() {
    CalibrationFigures figures{};
    for (int run = 0; run < kProgramRuns; ++run) {
        const Clock::time_point start = Clock::now();
        const int32_t loopsPerUs = MeasureLoopsPerUs();
        figures.programRuns.push_back({loopsPerUs, Microseconds(Clock::now() - start) / 1000});
    }
    std::vector<double> rates;
    for (int run = 0; run < kClockRuns; ++run) {
        const Clock::time_point start = Clock::now();
        SpinLoop(kClockLoops);
        rates.push_back(kClockLoops / Microseconds(Clock::now() - start));
    }
    figures.trueLoopsPerUs = Median(rates);
    return figures;
}
