#pragma once

#include <QRect>
#include <optional>

class IniFile;

// The pattern grid's window in section [TGridForm]: Open as the device
// view's, and Bounds, its left, top, width and height, written with it.
struct GridFormState {
    bool open = false;
    // None when missing or not four numbers of a size above zero; each
    // number within kMaxStoredPlace.
    std::optional<QRect> bounds;
};

GridFormState ReadGridFormState(const IniFile& file);
// `state` is none while the grid has not been opened in this run.
void WriteGridFormState(IniFile& file, std::optional<GridFormState> state);
