#include "device/StripChart.h"

#include <optional>
#include <vector>

namespace {

const QColor kBackground(0, 0, 0);
const QColor kTrace(0, 230, 0);

// The levels each bit had within one pixel column.
struct ColumnLevels {
    uint8_t high = 0;
    uint8_t low = 0;

    void Add(uint8_t value) {
        high |= value;
        low |= uint8_t(~value);
    }
};

std::vector<ColumnLevels> LevelsByColumn(std::span<const LineRecord> records, ChartWindow window,
                                         int width) {
    std::vector<ColumnLevels> columns(static_cast<size_t>(width));
    const int64_t span = window.end - window.start;
    size_t next = 0;
    std::optional<uint8_t> level;
    // Records up to the window's start only give the level it starts with.
    for (; next < records.size() && records[next].time <= window.start; ++next)
        level = records[next].value;
    for (int x = 0; x < width; ++x) {
        const int64_t columnEnd = window.start + span * (x + 1) / width;
        ColumnLevels& column = columns[size_t(x)];
        if (level) column.Add(*level);
        for (; next < records.size() && records[next].time < columnEnd; ++next) {
            level = records[next].value;
            column.Add(*level);
        }
    }
    return columns;
}

}  // namespace

QImage DrawStripChart(std::span<const LineRecord> records, ChartWindow window, QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(kBackground);
    if (size.isEmpty() || window.end <= window.start) return image;
    const int laneHeight = size.height() / kStripChartLanes;
    const int margin = laneHeight / 4;
    const std::vector<ColumnLevels> columns = LevelsByColumn(records, window, size.width());
    const QRgb trace = kTrace.rgb();
    for (int x = 0; x < size.width(); ++x) {
        for (int lane = 0; lane < kStripChartLanes; ++lane) {
            const uint8_t bit = uint8_t(0x80 >> lane);
            const bool high = columns[size_t(x)].high & bit;
            const bool low = columns[size_t(x)].low & bit;
            const int highRow = lane * laneHeight + margin;
            const int lowRow = (lane + 1) * laneHeight - 1 - margin;
            if (!high && !low) continue;
            for (int y = high ? highRow : lowRow; y <= (low ? lowRow : highRow); ++y)
                image.setPixel(x, y, trace);
        }
    }
    return image;
}
