#pragma once

#include <cstdint>
#include <vector>

#include "PlaybackCell.h"
#include "SettingsTimes.h"

struct PlaybackRow {
    Place place;
    Path path;
    uint32_t stepUs;
    CellFigures figures;
};

struct PlaybackTable {
    int32_t loopsPerUs;  // as the window calibrated itself
    std::vector<PlaybackRow> rows;
};

// Markdown on standard output, each figure beside its target.
void PrintPlayback(const PlaybackTable& table);
void PrintSettingsTimes(const SettingsTimes& times);
