#include "grid/GridGeometry.h"

#include <algorithm>

std::optional<int> GridGeometry::BitAt(int y) const {
    if (y < 0 || y >= CellsHeight()) return std::nullopt;
    return kRows - 1 - y / rowHeight;
}

int32_t GridGeometry::LastFirstColumn(int32_t count, int width) const {
    return std::max(0, count - CellsWidth(width) / columnWidth);
}

int32_t GridGeometry::NumberInterval() const {
    // 1, 2 and 5 times a power of ten: steps a reader counts in.
    for (int32_t decade = 1;; decade *= 10)
        for (const int32_t step : {decade, 2 * decade, 5 * decade})
            if (int64_t(step) * columnWidth >= numberWidth) return step;
}

std::vector<int32_t> GridGeometry::NumberedColumns(int32_t count, int width) const {
    const int32_t interval = NumberInterval();
    const int32_t end = std::min<int64_t>(count, int64_t(firstColumn) + VisibleColumns(width));
    std::vector<int32_t> columns;
    // The first number at or after the left edge, counted from 1.
    for (int64_t number = (int64_t(firstColumn) / interval + 1) * interval; number <= end;
         number += interval)
        columns.push_back(int32_t(number - 1));
    return columns;
}

int GridGeometry::RowHeightFilling(int height) const {
    return std::clamp((height - markHeight - numbersHeight) / kRows, kLeastRowHeight,
                      kMostRowHeight);
}

int GridGeometry::WiderColumn(int width) {
    const auto wider = std::ranges::upper_bound(kColumnWidths, width);
    return wider == kColumnWidths.end() ? kColumnWidths.back() : *wider;
}

int GridGeometry::NarrowerColumn(int width) {
    const auto narrower = std::ranges::lower_bound(kColumnWidths, width);
    return narrower == kColumnWidths.begin() ? kColumnWidths.front() : *(narrower - 1);
}

int32_t GridGeometry::FirstColumnKeeping(int32_t column, int x, int width) {
    return std::max(0, column - x / width);
}
