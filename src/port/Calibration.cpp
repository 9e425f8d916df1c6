#include "port/Calibration.h"

#include <time.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "port/SpinLoop.h"
#include "port/Timing.h"

namespace {

constexpr int32_t kMinCountedMs = 100;
// A loop so slow that 100 ms hold few passes runs on to 10,000,000
// iterations, so that a millisecond of the tick is as small a part of the
// whole as when that many are timed in one go: 5000 and 5001 ms for them
// then come out apart.
constexpr uint64_t kMinCountedPasses = 10'000'000 / kCalibrationPassLoops;
// Such a loop looks for stretches it ran through over this many times the
// passes it needs, however long they take.
constexpr uint64_t kBoundPassesFactor = 3;
// Timer interrupts and the like take a little of every stretch; a thread
// that lost more than this waited for the processor.
constexpr double kRanThroughShare = 0.99;
// A stretch that ran through but lost more than this to the median ran
// while the processor's clock was still rising, or beside other work that
// slows it down. Stretches of one step of the tick are each known to a few
// per mille, and a machine that shares its processors with others (a
// virtual one) runs the loop a few per cent faster or slower from one to
// the next: the fastest of many would be too far ahead of the rest.
constexpr double kUnhinderedShare = 0.97;

// The passes that the largest rate a measurement may give runs in `ms`.
constexpr uint64_t PassesAtLargestRate(int32_t ms) {
    return uint64_t{kMaxLoopsPerUs} * uint64_t(ms) * 1000 / kCalibrationPassLoops;
}

// The first reading after a step of the tick.
struct Reading {
    uint32_t tick;
    int64_t cpuNs;
    uint64_t passes;  // since the measurement began
};

// From one reading to the next: up to one pass after its step each, so that
// in exactly its elapsed milliseconds the loop ran between one pass fewer
// and one pass more than the stretch counted, and its rate lies between
// these two.
struct Stretch {
    uint64_t passes;
    int32_t elapsedMs;
    int64_t cpuNs;

    double Rate() const { return double(passes) / elapsedMs; }
    double HighestRate() const { return double(passes + 1) / elapsedMs; }
    // Its readings fall up to a pass after their steps, so that its own
    // length on the clock is that on the tick give or take a pass. Beyond
    // that, a thread's time short of it was spent waiting for the
    // processor, and one above it came from a pass that lasted across the
    // step, held up by the machine.
    bool RanThrough() const {
        const double passNs = double(cpuNs) / double(passes);
        return double(cpuNs) + passNs >= kRanThroughShare * elapsedMs * 1e6 &&
               double(cpuNs) - passNs <= elapsedMs * 1e6 / kRanThroughShare;
    }
};

struct Sum {
    uint64_t passes = 0;
    int64_t elapsedMs = 0;

    void Add(const Stretch& stretch) {
        passes += stretch.passes;
        elapsedMs += stretch.elapsedMs;
    }
    bool Enough() const { return passes >= kMinCountedPasses && elapsedMs >= kMinCountedMs; }
};

// Runs passes from one step of the tick to the next, and ends the
// measurement on a tick that does not move as a clock does.
class PassCounter {
public:
    explicit PassCounter(const CalibrationClocks& clocks)
        : clocks_(clocks), firstTick_(clocks.tick()) {}

    uint32_t FirstTick() const { return firstTick_; }

    Reading NextStep(uint32_t from) {
        // Twice the largest rate, so that a loop that runs at it still
        // reaches the next step.
        const uint64_t budget =
            PassesAtLargestRate(std::max(2 * TickDiff(from, firstTick_), kMinCountedMs));
        uint32_t tick = from;
        while (TickDiff(tick, from) < 1) {
            if (passes_ >= budget) throw std::runtime_error("Division by zero");
            SpinLoop(kCalibrationPassLoops);
            ++passes_;
            tick = clocks_.tick();
        }
        return {tick, clocks_.threadCpuNs(), passes_};
    }

private:
    const CalibrationClocks& clocks_;
    const uint32_t firstTick_;
    uint64_t passes_ = 0;
};

// The rate of the stretches within kUnhinderedShare of the median, once
// they are enough.
std::optional<int32_t> UnhinderedRate(const std::vector<Stretch>& stretches) {
    std::vector<double> rates;
    rates.reserve(stretches.size());
    for (const Stretch& stretch : stretches) rates.push_back(stretch.Rate());
    const auto middle = rates.begin() + std::ptrdiff_t(rates.size() / 2);
    std::nth_element(rates.begin(), middle, rates.end());
    Sum sum;
    for (const Stretch& stretch : stretches)
        if (stretch.HighestRate() >= *middle * kUnhinderedShare) sum.Add(stretch);
    if (!sum.Enough()) return std::nullopt;
    return int32_t(sum.passes * kCalibrationPassLoops / (uint64_t(sum.elapsedMs) * 1000));
}

int64_t ThreadCpuNanoseconds() {
    timespec time{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return int64_t{time.tv_sec} * 1'000'000'000 + time.tv_nsec;
}

}  // namespace

CalibrationClocks SystemCalibrationClocks() {
    return {&MonotonicMilliseconds, &ThreadCpuNanoseconds};
}

std::optional<int32_t> MeasureLoopsPerUs(const CalibrationClocks& clocks) {
    PassCounter counter(clocks);
    // Stretches begin on a step of the tick, so that none is cut short by
    // the part of a step that had passed before it.
    Reading now = counter.NextStep(counter.FirstTick());
    const uint32_t start = now.tick;
    std::vector<Stretch> ranThrough;
    Sum ranThroughSum;
    while (TickDiff(now.tick, start) < kCalibrationBoundMs ||
           now.passes < kBoundPassesFactor * kMinCountedPasses) {
        const Reading next = counter.NextStep(now.tick);
        const Stretch stretch{next.passes - now.passes, TickDiff(next.tick, now.tick),
                              next.cpuNs - now.cpuNs};
        now = next;
        if (!stretch.RanThrough()) continue;
        ranThrough.push_back(stretch);
        ranThroughSum.Add(stretch);
        // Passes of equal length leave every stretch in, whatever the tick's
        // steps made of each, so that their sum covers one unbroken span.
        if (ranThroughSum.Enough())
            if (const std::optional<int32_t> rate = UnhinderedRate(ranThrough)) return rate;
    }
    return std::nullopt;
}
