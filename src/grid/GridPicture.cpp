#include "grid/GridPicture.h"

#include <algorithm>
#include <vector>

using namespace GridColors;

namespace {

// One pixel row of the cells of `bit`, or of their grid line.
void CellRow(std::span<const uint8_t> bytes, const GridGeometry& geometry, const GridMarks& marks,
             int bit, bool line, std::span<QRgb> pixels) {
    for (int x = 0; x < int(pixels.size()); ++x) {
        const int32_t column = geometry.ColumnAt(x);
        if (column >= int32_t(bytes.size())) {
            pixels[size_t(x)] = kEmpty;
        } else if (line || (geometry.Lined() && geometry.ColumnX(column + 1) - 1 == int64_t(x))) {
            pixels[size_t(x)] = kLine;
        } else {
            const bool on = bytes[size_t(column)] & (1u << bit);
            const bool selected = marks.selection.Contains(column);
            pixels[size_t(x)] = selected ? (on ? kOnSelected : kOffSelected) : (on ? kOn : kOff);
        }
    }
}

void MarkRow(const GridGeometry& geometry, const GridMarks& marks, std::span<QRgb> pixels) {
    for (int x = 0; x < int(pixels.size()); ++x) {
        const int32_t column = geometry.ColumnAt(x);
        pixels[size_t(x)] = column == marks.played    ? kPlayed
                            : column == marks.current ? kCurrent
                                                      : kEmpty;
    }
}

}  // namespace

QImage DrawGrid(std::span<const uint8_t> bytes, const GridGeometry& geometry, QSize size,
                const GridMarks& marks) {
    QImage image(size, QImage::Format_RGB32);
    const auto width = size_t(size.width());
    std::vector<QRgb> cells(width), line(width), mark(width);
    CellRow(bytes, geometry, marks, 0, true, line);
    MarkRow(geometry, marks, mark);
    int builtBit = -1;
    for (int y = 0; y < size.height(); ++y) {
        const std::optional<int> bit = geometry.BitAt(y);
        const bool lineRow =
            bit && geometry.Lined() && y % geometry.rowHeight == geometry.rowHeight - 1;
        if (bit && !lineRow && *bit != builtBit) {
            CellRow(bytes, geometry, marks, *bit, false, cells);
            builtBit = *bit;
        }
        const std::vector<QRgb>& source = !bit ? mark : lineRow ? line : cells;
        std::ranges::copy(source, reinterpret_cast<QRgb*>(image.scanLine(y)));
    }
    return image;
}
