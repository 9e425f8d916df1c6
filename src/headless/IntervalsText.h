#pragma once

#include <QString>

#include "playback/ByteIntervals.h"

// The byte intervals' figures in a line, in whole microseconds: "byte
// intervals: median 1002 us, p99 1040 us, max 1510 us, 3 late of 5000".
QString IntervalsText(const IntervalFigures& figures);
