#pragma once

#include <cstdint>
#include <functional>

// Iterations of one calibration pass: about 3 µs on today's processors, so
// that a stretch between two ticks is measured to a small part of a pass.
inline constexpr uint32_t kCalibrationPassLoops = 10'000;

// Ten iterations a nanosecond, faster than any processor runs this loop: a
// measurement beyond it comes from a tick counter gone wrong.
inline constexpr int32_t kMaxLoopsPerUs = 10000;

// Milliseconds of a monotonic clock, 32 bits, wrapping.
using Tick = std::function<uint32_t()>;

// Measures SpinLoop's iterations per microsecond against the tick counter:
// counts passes of kCalibrationPassLoops iterations over stretches of at
// least 10 ms from one step of the tick to another, for at least 100 ms and
// 10,000,000 iterations in all. Stretches in which another program held the
// processor run slower; only those within 1 % of the fastest are summed, as
// iterations over their elapsed milliseconds, a stretch's rate being known
// to a pass either way. Passes of equal length thus give 10000 divided by
// the milliseconds that 10,000,000 iterations take, truncated. Throws when
// the tick did not move at all.
int32_t MeasureLoopsPerUs(const Tick& tick);
