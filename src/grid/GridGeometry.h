#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

// Where the pattern grid draws what: left a strip of row labels, eight rows
// of cells, bit 7 on top, one column per byte, under them a strip that marks
// the current and the played column and under that a strip of column
// numbers. Columns are `columnWidth` pixels wide, from one (a whole buffer of
// 100,001 bytes over some 100,000 pixels) up; from kLinedWidth on each cell
// gives its last pixel column and row to a grid line. Rows are as high as the
// picture's height allows, within kLeastRowHeight and kMostRowHeight.
struct GridGeometry {
    static constexpr int kRows = 8;
    static constexpr int kLinedWidth = 4;
    static constexpr std::array<int, 9> kColumnWidths{1, 2, 3, 4, 6, 8, 12, 16, 24};
    // The fewest and the most pixels a row takes, whatever the height.
    static constexpr int kLeastRowHeight = 16;
    static constexpr int kMostRowHeight = 48;

    int columnWidth = 12;
    int rowHeight = 16;
    int markHeight = 4;
    // The column at the left edge of the cells.
    int32_t firstColumn = 0;
    // The row labels' strip, left of the cells.
    int labelWidth = 0;
    // The column numbers' strip, under the mark strip.
    int numbersHeight = 0;
    // What the widest column number takes, with the gap to the next one.
    int numberWidth = 0;

    bool Lined() const { return columnWidth >= kLinedWidth; }
    int CellsHeight() const { return kRows * rowHeight; }
    int MarkTop() const { return CellsHeight(); }
    int NumbersTop() const { return MarkTop() + markHeight; }
    int Height() const { return NumbersTop() + numbersHeight; }
    // What a picture `width` wide leaves to the cells.
    int CellsWidth(int width) const { return width > labelWidth ? width - labelWidth : 0; }

    // The column under x, which the sequence may not have.
    int32_t ColumnAt(int x) const {
        return firstColumn + (x < labelWidth ? -1 : (x - labelWidth) / columnWidth);
    }
    // The bit of the row under y, none below the cells or above them.
    std::optional<int> BitAt(int y) const;
    // The left edge of `column`, which may lie outside the picture.
    int64_t ColumnX(int32_t column) const {
        return labelWidth + int64_t(column - firstColumn) * columnWidth;
    }
    // Columns wholly or partly in a picture `width` wide.
    int32_t VisibleColumns(int width) const {
        return (CellsWidth(width) + columnWidth - 1) / columnWidth;
    }
    // The first column that still fills a picture `width` wide with `count`
    // columns, or 0.
    int32_t LastFirstColumn(int32_t count, int width) const;
    // Every how many columns a number stands: the fewest of 1, 2, 5, 10, 20,
    // 50 … columns that hold numberWidth.
    int32_t NumberInterval() const;
    // The columns of a picture `width` wide, of `count`, that show their
    // number: those whose number, counted from 1, the interval divides.
    std::vector<int32_t> NumberedColumns(int32_t count, int width) const;

    // The row height that fills a picture `height` high, within kLeastRowHeight and kMostRowHeight.
    int RowHeightFilling(int height) const;
    // The next column width up or down, the same at either end.
    static int WiderColumn(int width);
    static int NarrowerColumn(int width);
    // The first column that keeps `column` at `x` with columns `width` wide.
    static int32_t FirstColumnKeeping(int32_t column, int x, int width);
};
