#pragma once

#include <QString>
#include <cstdint>

// Why the calibration failed, in the window's words: a tracer that stops
// the program at each system call, where one traces it now, or else other
// programs that held the processor. `kept` is the speed still in use.
QString CalibrationFailureText(int32_t kept);
