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

// The pattern grid's edits on a list, each a median of the UI thread's
// processor time in milliseconds up to the grid's repaint that follows.
struct GridEditFigures {
    int32_t listLength;
    int32_t paintedCells;
    int32_t rangeColumns;
    double paintMs;  // a drag across paintedCells cells
    double flipMs;   // a click on a cell
    double rangeMs;  // rangeColumns columns inverted
};

// Edits a list of each length through the window's buttons and bit boxes.
std::vector<EditFigures> MeasureEdits(const std::vector<int32_t>& listLengths);
// Fills an empty list to the capacity of the buffer by Add alone.
FillFigures MeasureFillByAdd();
// Edits a list of `listLength` in the pattern grid.
GridEditFigures MeasureGridEdits(int32_t listLength);
