#pragma once

#include "Stopwatch.h"

struct DeviceViewCost {
    double closedBytesPerSecond;
    double openBytesPerSecond;
};

// The unsynchronised worker at Step 1 on the seven-port bank, playing bytes
// that each change the data lines, so that every one goes into the chart's
// ring: with the device view closed and open in turns, the median of each.
DeviceViewCost MeasureDeviceViewCost(Clock::duration perTurn);
