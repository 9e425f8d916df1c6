#include "traffic/TrafficPainter.h"

#include <QRect>

#include "traffic/TrafficBars.h"

void PaintTraffic(QPainter& painter, QSize size, const QColor& background,
                  const TrafficHistory& history) {
    const QRect area(QPoint(0, 0), size);
    painter.fillRect(area, background);
    const QColor barColor(0, 0, 255);
    const TrafficBarHeights heights = BarHeightsFor(history, size.height());
    // Whole-pixel rectangles rather than lines: no pen width or antialiasing
    // can spread a bar into its neighbours, and nothing lands outside the area.
    for (int i = 0; i < kTrafficBarCount; ++i) {
        if (heights[i] <= 0) continue;
        painter.fillRect(QRect(i, size.height() - heights[i], 1, heights[i]) & area, barColor);
    }
}
