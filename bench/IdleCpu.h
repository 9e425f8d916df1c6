#pragma once

#include <QString>
#include <vector>

struct IdleCpuRow {
    QString state;
    // Processor time used over the span, as a share of the span: the whole
    // process, and the UI thread alone.
    double processPercent;
    double uiThreadPercent;
};

// The states in which nothing steps, each held for a while on a shown
// window, and one in which only a worker plays while the backward loop waits.
std::vector<IdleCpuRow> MeasureIdleCpu();
