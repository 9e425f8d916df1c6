#pragma once

#include "Stopwatch.h"

// The unsynchronised worker's rate with something off and on.
struct SwitchedCost {
    double offBytesPerSecond;
    double onBytesPerSecond;
};

// The unsynchronised worker at Step 1 on the seven-port bank, playing bytes
// that each change the data lines, so that every one goes into the chart's
// ring or the record: with the device view closed and open in turns, the
// median of each.
SwitchedCost MeasureDeviceViewCost(Clock::duration perTurn);
// The same with the record off and on in turns.
SwitchedCost MeasureRecordCost(Clock::duration perTurn);
