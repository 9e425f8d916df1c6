#pragma once

#include <vector>

#include "CalibrationCheck.h"
#include "ClockReadCost.h"
#include "DelayAccuracy.h"

// Markdown on standard output, each figure beside its target.
void PrintCalibration(const std::vector<CalibrationRun>& runs);
void PrintCalibrationUnderLoad(const CalibrationUnderLoad& figures);
void PrintDelayAccuracy(const DelayFigures& figures);
void PrintClockReadCost(const ClockReadCost& figures);
