#pragma once

#include <cstdint>
#include <vector>

struct EditFigures {
    int32_t listLength;
    // Medians of the UI thread's processor time in microseconds, each up to
    // the repaint that follows.
    double addUs;
    // The Add's click handler alone, before anything is repainted.
    double addHandlerUs;
    double deleteFirstUs;
    double deleteMiddleUs;
    double deleteLastUs;
    double bitEditUs;
};

struct FillFigures {
    int32_t adds;
    double totalMs;  // wall time
    // Microseconds of the UI thread's processor time per Add over the first
    // and the last tenth of the fill.
    double firstTenthUsPerAdd;
    double lastTenthUsPerAdd;
};

// Edits a list of each length through the window's buttons and bit boxes.
std::vector<EditFigures> MeasureEdits(const std::vector<int32_t>& listLengths);
// Fills an empty list to the capacity of the buffer by Add alone.
FillFigures MeasureFillByAdd();
