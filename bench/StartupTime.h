#pragma once

// From making the main window (its calibration included) to its first
// paint, beside what it cannot go below: the calibration alone plus an
// empty window's making, showing and first paint. Milliseconds, medians.
struct StartupTimes {
    double windowMs;
    double calibrationMs;
    double emptyWindowMs;
};

StartupTimes MeasureStartup();
