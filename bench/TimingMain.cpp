// Times the calibration against the monotonic clock, the delay between bytes
// against what was asked, right after a calibration, and what the clock read
// once per byte costs. Not a test: the figures depend on the machine and on
// what else runs on it.
#include <cstdio>

#include "TimingReport.h"

int main() {
    PrintCalibration(MeasureCalibration());
    PrintCalibrationUnderLoad(MeasureCalibrationUnderLoad());
    PrintDelayAccuracy(MeasureDelayAccuracy());
    PrintClockReadCost(MeasureClockReadCost());
    return 0;
}
