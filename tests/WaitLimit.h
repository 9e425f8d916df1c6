#pragma once

// How long a test waits for what a worker, a timer or another thread is to
// bring about. A wait ends as soon as its condition holds, so the limit costs
// a passing test nothing; it is set for a sanitizer build on a machine of two
// processors that other programs keep busy, where the retry macros' default
// of five seconds is not always enough.
inline constexpr int kWaitLimitMs = 30'000;
