#pragma once

#include <QImage>
#include <QRgb>
#include <QSize>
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

// The colours of the grid, a lamp's red on for a line that is high.
namespace GridColors {
inline constexpr QRgb kOn = 0xffd02020;
inline constexpr QRgb kOff = 0xffffffff;
inline constexpr QRgb kOnSelected = 0xff802060;
inline constexpr QRgb kOffSelected = 0xffb8d0f0;
inline constexpr QRgb kLine = 0xffc0c0c0;
// Past the sequence's end, and the mark strip's ground.
inline constexpr QRgb kEmpty = 0xffe8e8e8;
inline constexpr QRgb kCurrent = 0xff2060d0;
inline constexpr QRgb kPlayed = 0xff20a040;
}  // namespace GridColors

// The grid's picture, `size` in pixels, from geometry.firstColumn on. It
// costs one pass over its pixels, whatever the sequence's length.
QImage DrawGrid(std::span<const uint8_t> bytes, const GridGeometry& geometry, QSize size,
                const GridMarks& marks);
