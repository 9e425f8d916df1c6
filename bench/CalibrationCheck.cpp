#include "CalibrationCheck.h"

#include "Stopwatch.h"
#include "port/Calibration.h"
#include "port/SpinLoop.h"

namespace {
constexpr int kProgramRuns = 5;
constexpr int kClockRuns = 3;
constexpr uint32_t kClockLoops = 200'000'000;
}  // namespace

CalibrationFigures MeasureCalibration() {
    CalibrationFigures figures{};
    for (int run = 0; run < kProgramRuns; ++run) figures.programRuns.push_back(MeasureLoopsPerUs());
    std::vector<double> rates;
    for (int run = 0; run < kClockRuns; ++run) {
        const Clock::time_point start = Clock::now();
        SpinLoop(kClockLoops);
        rates.push_back(kClockLoops / Microseconds(Clock::now() - start));
    }
    figures.trueLoopsPerUs = Median(rates);
    return figures;
}
