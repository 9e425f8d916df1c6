#pragma once

#include <cstdint>
#include <vector>

// The program's calibration on the system's clocks; throws where the machine
// was too busy to calibrate.
int32_t CalibratedLoopsPerUs();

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

// Calibrations of one kind: those that gave a value, how long each took,
// and how many could not calibrate.
struct CalibrationSeries {
    std::vector<double> loopsPerUs;
    std::vector<double> tookMs;
    int failed = 0;
};

// Calibrations in turn with the machine to itself and beside `busyLoops`
// processor-bound shell loops, started for each and killed after it.
struct CalibrationUnderLoad {
    int busyLoops = 0;
    CalibrationSeries quiet;
    CalibrationSeries loaded;
};

CalibrationUnderLoad MeasureCalibrationUnderLoad();
