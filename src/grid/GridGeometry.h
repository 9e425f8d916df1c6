#pragma once

#include <array>
#include <cstdint>
#include <optional>

// Where the pattern grid draws what: eight rows of cells, bit 7 on top, one
// column per byte, and under them a strip that marks the current and the
// played column. Columns are `columnWidth` pixels wide, from one (a whole
// buffer of 100,001 bytes over some 100,000 pixels) up; from kLinedWidth on
// each cell gives its last pixel column and row to a grid line.
struct GridGeometry {
    static constexpr int kRows = 8;
    static constexpr int kLinedWidth = 4;
    static constexpr std::array<int, 9> kColumnWidths{1, 2, 3, 4, 6, 8, 12, 16, 24};

    int columnWidth = 12;
    int rowHeight = 16;
    int markHeight = 4;
    // The column at the left edge.
    int32_t firstColumn = 0;

    bool Lined() const { return columnWidth >= kLinedWidth; }
    int CellsHeight() const { return kRows * rowHeight; }
    int Height() const { return CellsHeight() + markHeight; }

    // The column under x, which the sequence may not have.
    int32_t ColumnAt(int x) const { return firstColumn + (x < 0 ? -1 : x / columnWidth); }
    // The bit of the row under y, none below the cells or above them.
    std::optional<int> BitAt(int y) const;
    // The left edge of `column`, which may lie outside the picture.
    int64_t ColumnX(int32_t column) const { return int64_t(column - firstColumn) * columnWidth; }
    // Columns wholly or partly in a picture `width` wide.
    int32_t VisibleColumns(int width) const { return (width + columnWidth - 1) / columnWidth; }
    // The first column that still fills a picture `width` wide with `count`
    // columns, or 0.
    int32_t LastFirstColumn(int32_t count, int width) const;

    // The next column width up or down, the same at either end.
    static int WiderColumn(int width);
    static int NarrowerColumn(int width);
    // The first column that keeps `column` at `x` with columns `width` wide.
    static int32_t FirstColumnKeeping(int32_t column, int x, int width);
};
