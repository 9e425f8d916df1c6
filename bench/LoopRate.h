#pragma once

// The busy-wait loop's rate now, in iterations per microsecond against the
// monotonic clock: the median of 20 stretches of 10 ms, so that a stretch in
// which another program held the processor does not count. On a virtual
// machine the rate also drifts from one second to the next as the host's
// other guests come and go, so each figure to be compared with it measures
// it beside itself.
double LoopRateOnClock();
