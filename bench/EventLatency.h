#pragma once

#include "WindowDriver.h"

struct EventLatency {
    int events;
    // From posting a call to the window until it runs there, in milliseconds.
    double medianMs;
    double p90Ms;
    double maxMs;
};

// While the worker plays the seven-port bank unsynchronised at Step 1 µs,
// posts calls to the window one after another and times each.
EventLatency MeasureEventLatency();
