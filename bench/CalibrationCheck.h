#pragma once

#include <cstdint>
#include <vector>

struct CalibrationFigures {
    std::vector<int32_t> programRuns;  // LoopsPerUs as the program measures it
    double trueLoopsPerUs;             // the same loop against the monotonic clock
};

CalibrationFigures MeasureCalibration();
