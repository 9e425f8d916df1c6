#pragma once

#include <cstdint>
#include <functional>
#include <optional>

// Iterations of one calibration pass: about 3 µs on today's processors, so
// that a stretch between two ticks is measured to a small part of a pass.
inline constexpr uint32_t kCalibrationPassLoops = 10'000;

// Ten iterations a nanosecond, faster than any processor runs this loop: a
// measurement beyond it comes from a tick counter gone wrong.
inline constexpr int32_t kMaxLoopsPerUs = 10000;

// How long a calibration looks for stretches in which it had the processor
// to itself, on the tick, before it gives up. A loop so slow that three
// times 10,000,000 iterations take longer has those passes instead.
inline constexpr int32_t kCalibrationBoundMs = 5000;

// The clocks a calibration reads: the millisecond tick it measures against,
// wrapping, and the processor time of the calling thread in nanoseconds,
// which tells the stretches that the thread ran through from those in which
// another program held the processor.
struct CalibrationClocks {
    std::function<uint32_t()> tick;
    std::function<int64_t()> threadCpuNs;
};

// The monotonic clock's milliseconds and the calling thread's
// CLOCK_THREAD_CPUTIME_ID.
CalibrationClocks SystemCalibrationClocks();

// Measures SpinLoop's iterations per microsecond against the tick: counts
// passes of kCalibrationPassLoops iterations over stretches from one step of
// the tick to the next. A stretch counts only when the thread ran through
// it: its processor time over the stretch, give or take one pass, comes
// within 1 % of its length on the tick (a reading comes up to a pass after
// its step, but a thread that waited for the processor falls short by the
// wait). Of those, the ones no more than 3 % slower than their median are
// summed, as iterations over their elapsed milliseconds, once they hold at
// least 100 ms and 10,000,000 iterations.
// Passes of equal length on a machine to itself thus give 10000 divided by
// the milliseconds that 10,000,000 iterations take, truncated. None when
// the counted stretches fall short of that within kCalibrationBoundMs: the
// machine is too busy to be measured, and no value is better than a wrong
// one. Throws when the tick did not move as a clock does: no step within
// what 100 ms take at kMaxLoopsPerUs, or fewer than half the milliseconds
// that this rate takes for the passes run.
std::optional<int32_t> MeasureLoopsPerUs(const CalibrationClocks& clocks);
