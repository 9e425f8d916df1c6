#include "grid/GridGeometry.h"

#include <algorithm>

std::optional<int> GridGeometry::BitAt(int y) const {
    if (y < 0 || y >= CellsHeight()) return std::nullopt;
    return kRows - 1 - y / rowHeight;
}

int32_t GridGeometry::LastFirstColumn(int32_t count, int width) const {
    return std::max(0, count - width / columnWidth);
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
