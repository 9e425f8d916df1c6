#include "port/Calibration.h"

#include <stdexcept>

#include "port/SpinLoop.h"
#include "port/Timing.h"
#include "util/TavrinUtil.h"

namespace {

constexpr uint32_t kPassLoops = 10'000'000;
constexpr int64_t kLoopsPerUsAtOneMsPerPass = kPassLoops / 1000;

// The tick may step by 10-16 ms, and one pass takes only a few ms on today's
// processors: a single pass could only come out at a few coarse values.
// Passes are repeated until the tick has moved this far, so that one tick's
// error is at most about 1 % (or less where one pass alone takes that long,
// which gives exactly the single-pass quotient).
constexpr int32_t kMinElapsedMs = 100;

// Ends the measurement on a clock that never moves. At the largest rate a
// wait honours (kMaxLoopsPerUs) these passes take kMinElapsedMs, so a
// working clock always reaches kMinElapsedMs first.
constexpr int kMaxPasses = int(int64_t{kMaxLoopsPerUs} * kMinElapsedMs * 1000 / kPassLoops);

}  // namespace

int32_t MeasureLoopsPerUs() {
    const uint32_t t0 = GetTickCount();
    int passes = 0;
    int32_t elapsed = 0;
    do {
        SpinLoop(kPassLoops);
        ++passes;
        elapsed = TickDiff(GetTickCount(), t0);
    } while (elapsed < kMinElapsedMs && passes < kMaxPasses);
    if (elapsed == 0) throw std::runtime_error("Division by zero");
    return int32_t(passes * kLoopsPerUsAtOneMsPerPass / elapsed);
}
