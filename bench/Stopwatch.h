#pragma once

#include <algorithm>
#include <chrono>
#include <vector>

using Clock = std::chrono::steady_clock;

inline double Microseconds(Clock::duration span) {
    return std::chrono::duration<double, std::micro>(span).count();
}

// For an even count, the upper of the two middle values.
inline double Median(std::vector<double> values) {
    const auto middle = values.begin() + std::ptrdiff_t(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}
