#include "grid/GridPicture.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <vector>

namespace {

constexpr QRgb kLampOn = 0xffd02020;
constexpr QRgb kPlayedGreen = 0xff20a040;

// `a` with `share` of `b` in it.
QRgb Mix(QRgb a, QRgb b, double share) {
    const auto channel = [&](int from, int to) { return int(from + (to - from) * share + 0.5); };
    return qRgb(channel(qRed(a), qRed(b)), channel(qGreen(a), qGreen(b)),
                channel(qBlue(a), qBlue(b)));
}

// One pixel row of the cells of `bit`, or of their grid line.
void CellRow(std::span<const uint8_t> bytes, const GridGeometry& geometry, const GridMarks& marks,
             const GridColours& colours, int bit, bool line, std::span<QRgb> pixels) {
    for (int x = 0; x < int(pixels.size()); ++x) {
        const int32_t column = geometry.ColumnAt(x);
        if (x < geometry.labelWidth || column >= int32_t(bytes.size())) {
            pixels[size_t(x)] = colours.empty;
        } else if (line || (geometry.Lined() && geometry.ColumnX(column + 1) - 1 == int64_t(x))) {
            pixels[size_t(x)] = colours.line;
        } else {
            const bool on = bytes[size_t(column)] & (1u << bit);
            const bool selected = marks.selection.Contains(column);
            pixels[size_t(x)] = selected ? (on ? colours.onSelected : colours.offSelected)
                                         : (on ? colours.on : colours.off);
        }
    }
}

void MarkRow(const GridGeometry& geometry, const GridMarks& marks, const GridColours& colours,
             std::span<QRgb> pixels) {
    for (int x = 0; x < int(pixels.size()); ++x) {
        const int32_t column = geometry.ColumnAt(x);
        pixels[size_t(x)] = x < geometry.labelWidth   ? colours.empty
                            : column == marks.played  ? colours.played
                            : column == marks.current ? colours.current
                                                      : colours.empty;
    }
}

void DrawLabels(QImage& image, const GridGeometry& geometry, int32_t count, const GridLook& look) {
    QPainter painter(&image);
    painter.setFont(look.font);
    painter.setPen(QColor::fromRgb(look.colours.text));
    if (geometry.labelWidth > 0)
        for (int bit = GridGeometry::kRows - 1; bit >= 0; --bit)
            painter.drawText(QRect(0, (GridGeometry::kRows - 1 - bit) * geometry.rowHeight,
                                   geometry.labelWidth, geometry.rowHeight),
                             Qt::AlignCenter, RowLabel(bit));
    if (geometry.numbersHeight <= 0) return;
    // A number at the left edge is cut there, clear of the row labels.
    painter.setClipRect(geometry.labelWidth, geometry.NumbersTop(),
                        geometry.CellsWidth(image.width()), geometry.numbersHeight);
    for (const int32_t column : geometry.NumberedColumns(count, image.width())) {
        const int centre = int(geometry.ColumnX(column)) + geometry.columnWidth / 2;
        painter.drawText(QRect(centre - geometry.numberWidth / 2, geometry.NumbersTop(),
                               geometry.numberWidth, geometry.numbersHeight),
                         Qt::AlignCenter, ColumnNumber(column));
    }
}

}  // namespace

GridColours GridColours::FromPalette(const QPalette& palette) {
    const QRgb base = palette.color(QPalette::Base).rgb();
    const QRgb highlight = palette.color(QPalette::Highlight).rgb();
    return {
        .on = kLampOn,
        .off = base,
        .onSelected = Mix(kLampOn, highlight, 0.5),
        .offSelected = Mix(base, highlight, 0.35),
        .line = Mix(base, palette.color(QPalette::Text).rgb(), 0.25),
        .empty = palette.color(QPalette::Window).rgb(),
        .current = highlight,
        .played = kPlayedGreen,
        .text = palette.color(QPalette::WindowText).rgb(),
    };
}

QString RowLabel(int bit) {
    return QStringLiteral("D%1").arg(bit);
}

QString ColumnNumber(int32_t column) {
    return QString::number(int64_t(column) + 1);
}

void FitLabels(GridGeometry& geometry, const QFont& font, int32_t count) {
    const QFontMetrics metrics(font);
    const int gap = metrics.horizontalAdvance(u'0');
    geometry.labelWidth = metrics.horizontalAdvance(RowLabel(GridGeometry::kRows - 1)) + gap;
    geometry.numbersHeight = metrics.height();
    geometry.numberWidth = metrics.horizontalAdvance(ColumnNumber(std::max(count, 1) - 1)) + gap;
}

QImage DrawGrid(std::span<const uint8_t> bytes, const GridGeometry& geometry, QSize size,
                const GridMarks& marks, const GridLook& look) {
    const GridColours& colours = look.colours;
    QImage image(size, QImage::Format_RGB32);
    const auto width = size_t(size.width());
    std::vector<QRgb> cells(width), line(width), mark(width), empty(width, colours.empty);
    CellRow(bytes, geometry, marks, colours, 0, true, line);
    MarkRow(geometry, marks, colours, mark);
    int builtBit = -1;
    for (int y = 0; y < size.height(); ++y) {
        const std::optional<int> bit = geometry.BitAt(y);
        const bool lineRow =
            bit && geometry.Lined() && y % geometry.rowHeight == geometry.rowHeight - 1;
        if (bit && !lineRow && *bit != builtBit) {
            CellRow(bytes, geometry, marks, colours, *bit, false, cells);
            builtBit = *bit;
        }
        const bool markRow = y >= geometry.MarkTop() && y < geometry.NumbersTop();
        const std::vector<QRgb>& source = lineRow ? line : bit ? cells : markRow ? mark : empty;
        std::ranges::copy(source, reinterpret_cast<QRgb*>(image.scanLine(y)));
    }
    DrawLabels(image, geometry, int32_t(bytes.size()), look);
    return image;
}
