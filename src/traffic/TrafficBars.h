#pragma once

#include <array>
#include <cstdint>

#include "traffic/TrafficHistory.h"

// The newest entry has no column: it shows only in the current-rate label and
// enters the graph one sample later, next to the empty last column.
inline constexpr int kTrafficBarCount = TrafficHistory::kEntries - 1;

using TrafficBarHeights = std::array<int32_t, kTrafficBarCount>;

// Height in pixels of the bar in column i, standing on the bottom row of an
// area `areaHeight` pixels high; a full bar leaves the top row free. A
// height of 0 or less means no bar: a negative entry, a product past 32 bits
// or an area under 2 pixels high can give one.
TrafficBarHeights BarHeightsFor(const TrafficHistory& history, int32_t areaHeight);
