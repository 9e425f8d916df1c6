#pragma once

#include "EditTimes.h"
#include "EventLatency.h"
#include "FileTimes.h"
#include "Floors.h"
#include "IdleCpu.h"
#include "Report.h"
#include "StartupTime.h"
#include "SwitchedCost.h"

struct GoalFigures {
    PlaybackFloors floors;
    SwitchedCost deviceView;
    SwitchedCost record;
    std::vector<EditFigures> edits;  // the shortest list first
    FillFigures fill;
    GridEditFigures grid;
    FileTimes files;
    EventLatency latency;
    EventLatency floodedLatency;
    std::vector<IdleCpuRow> idle;
    StartupTimes startup;
};

// Markdown on standard output: every figure as a ratio to its floor, or as
// a rate, beside its target.
void PrintGoals(const PlaybackTable& playback, const GoalFigures& goals);
// The machine's load averages, as /proc/loadavg gives them.
QString LoadAverage();
