#pragma once

#include <chrono>

// The busy-wait loop's rate now, in iterations per microsecond against the
// monotonic clock, over about `span` of passes short enough that the clock
// is read often. On a virtual machine the rate drifts from one second to the
// next as the host's other guests come and go, so each figure that is to be
// compared with it measures it beside itself.
double LoopRateOnClock(std::chrono::milliseconds span = std::chrono::milliseconds(100));
