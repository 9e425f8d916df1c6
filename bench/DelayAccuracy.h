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

// A round's calibration and the loop's rate on the clock right after its
// delays: where they part, the machine's speed drifted within the round.
struct DelayRound {
    int32_t loopsPerUs;
    double clockRateAfter;
};

struct DelayFigures {
    std::vector<DelayRow> rows;
    std::vector<DelayRound> rounds;
};

DelayFigures MeasureDelayAccuracy();
