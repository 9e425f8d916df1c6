#pragma once

#include <cstdint>
#include <vector>

struct EditFigures {
    int32_t listLength;
    // Medians, in microseconds, each up to the repaint that follows it.
    double addUs;
    double deleteFirstUs;
    double deleteMiddleUs;
    double deleteLastUs;
    double bitEditUs;
};

struct FillFigures {
    int32_t adds;
    double totalMs;
    // Microseconds per Add over the first and the last tenth of the fill.
    double firstTenthUsPerAdd;
    double lastTenthUsPerAdd;
};

// Edits a list of each length through the window's buttons and bit boxes.
std::vector<EditFigures> MeasureEdits(const std::vector<int32_t>& listLengths);
// Fills an empty list to the capacity of the buffer by Add alone.
FillFigures MeasureFillByAdd();
