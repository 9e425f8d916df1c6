#pragma once

#include <cstdint>
#include <vector>

// How long DelayUs really waits, right after a calibration: per requested
// Step, the median of the rounds, each round's figure being the median of its
// own delays measured with the monotonic clock; and the lowest and highest
// round, since each round starts with a calibration of its own.
struct DelayRow {
    uint32_t stepUs;
    double medianUs;
    double lowestUs;
    double highestUs;
};

std::vector<DelayRow> MeasureDelayAccuracy();
