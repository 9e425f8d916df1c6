#pragma once

#include <QImage>
#include <QSize>
#include <cstdint>
#include <span>

#include "port/LineRing.h"

// One lane per data line.
inline constexpr int kStripChartLanes = 8;

// The time the chart spans, in the records' nanoseconds; the right edge is
// the newest.
struct ChartWindow {
    int64_t start;
    int64_t end;
};

// The data lines as a logic analyser shows them: one lane per bit, bit 7 at
// the top, time from left to right. A pixel column stands for an equal share
// of the window and shows each level its bit had in that share: a dot on the
// lane's high or low row, a stroke from one to the other where it changed.
// Before the first record the level is unknown and nothing is drawn. The
// records are oldest first; a lane is a whole number of pixels high, and
// rows under the last whole lane stay empty.
QImage DrawStripChart(std::span<const LineRecord> records, ChartWindow window, QSize size);
