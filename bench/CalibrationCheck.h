#pragma once

#include <cstdint>
#include <vector>

struct CalibrationRun {
    int32_t loopsPerUs;  // as the program measures it
    double tookMs;       // what the measurement itself took
};

struct CalibrationFigures {
    std::vector<CalibrationRun> programRuns;
    double trueLoopsPerUs;  // the same loop against the monotonic clock
};

CalibrationFigures MeasureCalibration();
