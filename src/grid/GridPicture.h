#pragma once

#include <QFont>
#include <QImage>
#include <QPalette>
#include <QRgb>
#include <QSize>
#include <QString>
#include <cstdint>
#include <optional>
#include <span>

#include "grid/GridGeometry.h"
#include "sequence/RangeEdits.h"

// What the grid marks besides the bits.
struct GridMarks {
    ColumnRange selection;
    // The list's current item.
    std::optional<int32_t> current;
    // The byte played last, while playing.
    std::optional<int32_t> played;
};

// The colours of the grid: a lamp's red on for a line that is high, a
// signal's green for the byte played, the rest from the window's palette, so
// that a dark palette gives a dark grid.
struct GridColours {
    QRgb on;
    QRgb off;
    QRgb onSelected;
    QRgb offSelected;
    QRgb line;
    // Past the sequence's end, and the strips' ground.
    QRgb empty;
    QRgb current;
    QRgb played;
    // The labels.
    QRgb text;

    static GridColours FromPalette(const QPalette& palette);
};

// What the picture is drawn with besides the bits and the marks.
struct GridLook {
    GridColours colours;
    // The labels'.
    QFont font;
};

// The label of the row of `bit`, named as the port's data lines are.
QString RowLabel(int bit);
// The number shown under `column`, counted from 1 as bytes in a cycle are.
QString ColumnNumber(int32_t column);
// The geometry's label strips made to hold the labels in `font`, for a
// sequence of `count` bytes.
void FitLabels(GridGeometry& geometry, const QFont& font, int32_t count);

// The grid's picture, `size` in pixels, from geometry.firstColumn on. Its
// cells cost one pass over its pixels, whatever the sequence's length, and
// its labels one text for each row and each number shown.
QImage DrawGrid(std::span<const uint8_t> bytes, const GridGeometry& geometry, QSize size,
                const GridMarks& marks, const GridLook& look);
