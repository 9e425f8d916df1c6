#pragma once

#include <QString>

#include "playback/ByteIntervals.h"
#include "playback/StreamedPlay.h"

// The byte intervals' figures in a line, in whole microseconds: "byte
// intervals: median 1002 us, p99 1040 us, max 1510 us, 3 late of 5000".
QString IntervalsText(const IntervalFigures& figures);

// The host's figures of a play a board's chip timed: "streamed 5000 bytes,
// the chip's buffer 19.8 ms ahead at least, 0 underruns".
QString StreamText(const StreamFigures& figures);
