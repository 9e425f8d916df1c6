#include "port/Calibration.h"

#include <stdexcept>

#include "port/SpinLoop.h"
#include "port/Timing.h"
#include "util/TavrinUtil.h"

namespace {
constexpr uint32_t kCalibrationLoops = 10'000'000;
constexpr int32_t kLoopsPerUsAtOneMs = kCalibrationLoops / 1000;
}  // namespace

int32_t MeasureLoopsPerUs() {
    const uint32_t t0 = GetTickCount();
    SpinLoop(kCalibrationLoops);
    const int32_t elapsed = TickDiff(GetTickCount(), t0);
    if (elapsed == 0) throw std::runtime_error("Division by zero");
    return kLoopsPerUsAtOneMs / elapsed;
}
