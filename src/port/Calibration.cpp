#include "port/Calibration.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "port/SpinLoop.h"
#include "util/TavrinUtil.h"

namespace {

// Long enough for the tick's own steps to count little, short enough that
// most stretches run with the processor to themselves even on a busy machine.
constexpr int32_t kStretchMs = 10;
constexpr int32_t kMinElapsedMs = 100;
// A loop so slow that 100 ms hold few passes runs on to 10,000,000
// iterations, so that a millisecond of the tick is as small a part of the
// whole as when that many are timed in one go: 5000 and 5001 ms for them
// then come out apart.
constexpr uint64_t kMinPasses = 10'000'000 / kCalibrationPassLoops;
// Timer interrupts and the like slow every stretch a little; a stretch that
// lost more than this to other work is left out.
constexpr double kUnhinderedShare = 0.99;

// Ends the measurement on a clock that never moves: at the largest rate a
// measurement may give (kMaxLoopsPerUs) these passes take kMinElapsedMs.
constexpr uint64_t kMaxPasses =
    uint64_t{kMaxLoopsPerUs} * kMinElapsedMs * 1000 / kCalibrationPassLoops;

// A stretch begins and ends with the first reading after a step of the tick,
// each up to one pass after its step: in exactly its elapsed milliseconds
// the loop ran between one pass fewer and one pass more than the stretch
// counted, and its rate lies between these two.
struct Stretch {
    uint64_t passes;
    int32_t elapsedMs;

    double LowestRate() const { return double(passes - 1) / elapsedMs; }
    double HighestRate() const { return double(passes + 1) / elapsedMs; }
};

struct Reading {
    uint32_t tick;
    uint64_t passes;
};

// Runs passes until the tick reads at least `ms` past `from`, or until
// `budget` passes have run.
Reading RunPasses(const Tick& tick, uint32_t from, int32_t ms, uint64_t budget) {
    Reading reading{from, 0};
    do {
        SpinLoop(kCalibrationPassLoops);
        ++reading.passes;
        reading.tick = tick();
    } while (TickDiff(reading.tick, from) < ms && reading.passes < budget);
    return reading;
}

}  // namespace

int32_t MeasureLoopsPerUs(const Tick& tick) {
    uint64_t budget = kMaxPasses;
    // Stretches begin on a step of the tick, so that none is cut short by
    // the part of a step that had passed before it.
    const Reading start = RunPasses(tick, tick(), 1, budget);
    budget -= start.passes;
    std::vector<Stretch> stretches;
    uint32_t now = start.tick;
    uint64_t passesRun = 0;
    while ((TickDiff(now, start.tick) < kMinElapsedMs || passesRun < kMinPasses) && budget > 0) {
        const Reading end = RunPasses(tick, now, kStretchMs, budget);
        budget -= end.passes;
        passesRun += end.passes;
        // A stretch the budget cut short ends between two steps of the tick.
        if (TickDiff(end.tick, now) >= kStretchMs)
            stretches.push_back({end.passes, TickDiff(end.tick, now)});
        now = end.tick;
    }
    if (stretches.empty()) throw std::runtime_error("Division by zero");
    // Passes of equal length leave every stretch in, whatever the tick's
    // steps made of each, so that their sum covers one unbroken span.
    double fastest = 0;
    for (const Stretch& stretch : stretches) fastest = std::max(fastest, stretch.LowestRate());
    uint64_t passes = 0;
    int64_t elapsedMs = 0;
    for (const Stretch& stretch : stretches) {
        if (stretch.HighestRate() < fastest * kUnhinderedShare) continue;
        passes += stretch.passes;
        elapsedMs += stretch.elapsedMs;
    }
    return int32_t(passes * kCalibrationPassLoops / (uint64_t(elapsedMs) * 1000));
}
