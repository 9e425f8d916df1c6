#pragma once

#include <cstdint>
#include <vector>

// One calibration as the program runs it, between two measurements of the
// same loop against the monotonic clock.
struct CalibrationRun {
    int32_t loopsPerUs;  // as the program measures it
    double tookMs;       // what the measurement itself took
    double clockRateBefore;
    double clockRateAfter;

    double TrueRate() const { return (clockRateBefore + clockRateAfter) / 2; }
};

std::vector<CalibrationRun> MeasureCalibration();
