#pragma once

#include <cstdint>

// Iterations of one calibration pass: about 3 µs on today's processors, so
// that a stretch between two ticks is measured to a small part of a pass.
inline constexpr uint32_t kCalibrationPassLoops = 10'000;

// Measures SpinLoop's iterations per microsecond against the tick counter:
// counts passes of kCalibrationPassLoops iterations over stretches of at
// least 10 ms from one step of the tick to another, for at least 100 ms in
// all. Stretches in which another program held the processor run slower;
// only those within 1 % of the fastest are summed, as iterations over their
// elapsed milliseconds. Throws when the tick did not move at all.
int32_t MeasureLoopsPerUs();
