#pragma once

#include <time.h>

#include <algorithm>
#include <chrono>
#include <vector>

using Clock = std::chrono::steady_clock;

inline double Microseconds(Clock::duration span) {
    return std::chrono::duration<double, std::micro>(span).count();
}

// Processor time of the calling thread. On a shared machine the wall time
// of a span of a few hundred microseconds mostly measures the wait for a
// processor; this does not.
inline double ThreadCpuMicroseconds() {
    timespec time{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return double(time.tv_sec) * 1e6 + double(time.tv_nsec) / 1e3;
}

// For an even count, the upper of the two middle values.
inline double Median(std::vector<double> values) {
    const auto middle = values.begin() + std::ptrdiff_t(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}
