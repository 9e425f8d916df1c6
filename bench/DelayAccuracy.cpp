/*
 * Times DelayUs against the clock at several steps, over rounds that each start with a fresh
 * calibration. A round contributes one median per step; afterwards the rounds of a step are
 * reduced to their median, lowest and highest. Each round also keeps its calibration beside the
 * loop's rate on the clock.
 */
#include "DelayAccuracy.h"

#include <algorithm>
#include <atomic>

#include "CalibrationCheck.h"
#include "LoopRate.h"
#include "Stopwatch.h"
#include "port/SpinLoop.h"

namespace {

constexpr int kRounds = 5;
constexpr uint32_t kStepsUs[] = {10, 100, 1000, 10000};
// About 20 ms of delays per Step and round, but never fewer than 5.
constexpr double kRoundBudgetUs = 20'000;
constexpr int kLeastDelays = 5;

double MedianDelayUs(uint32_t stepUs, const std::atomic<int32_t>& loopsPerUs) {
    // 2000 delays at 10 µs, 200 at 100 µs and 20 at 1000 µs; at 10,000 µs the budget gives 2,
    // which is raised to 5.
    const int delays = std::max(kLeastDelays, int(kRoundBudgetUs / stepUs));
    std::vector<double> measured;
    measured.reserve(size_t(delays));
    for (int delay = 0; delay < delays; ++delay) {
        const Clock::time_point start = Clock::now();
        DelayUs(stepUs, loopsPerUs);
        measured.push_back(Microseconds(Clock::now() - start));
    }
    return Median(std::move(measured));
}

}  // namespace

DelayFigures MeasureDelayAccuracy() {
    DelayFigures figures;
    // Indexed by step first, then by round.
    std::vector<std::vector<double>> rounds(std::size(kStepsUs));
    for (int round = 0; round < kRounds; ++round) {
        const std::atomic<int32_t> loopsPerUs{CalibratedLoopsPerUs()};
        for (size_t step = 0; step < std::size(kStepsUs); ++step)
            rounds[step].push_back(MedianDelayUs(kStepsUs[step], loopsPerUs));
        figures.rounds.push_back({loopsPerUs.load(), LoopRateOnClock()});
    }
    for (size_t step = 0; step < std::size(kStepsUs); ++step) {
        const auto [lowest, highest] =
            std::minmax_element(rounds[step].begin(), rounds[step].end());
        figures.rows.push_back({kStepsUs[step], Median(rounds[step]), *lowest, *highest});
    }
    return figures;
}
