#pragma once

#include "WindowDriver.h"

struct EventLatency {
    int events;
    // From posting a call to the window until it runs there, in milliseconds.
    double medianMs;
    double p90Ms;
    double maxMs;
    // Answered by the control socket meanwhile, per second; 0 unflooded.
    double repliesPerS;
};

// While the worker plays the seven-port bank unsynchronised at Step 1 µs,
// posts calls to the window one after another and times each; `flooded`:
// while a client on the window's control socket sends `status` requests as
// fast as they are answered.
EventLatency MeasureEventLatency(bool flooded = false);
