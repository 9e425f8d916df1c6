#pragma once

#include <QColor>
#include <QPainter>
#include <QSize>

#include "traffic/TrafficHistory.h"

// Draws the history as blue bars over `background` in the area (0, 0) to
// `size`. Changes no data, so a repaint draws the same picture again.
void PaintTraffic(QPainter& painter, QSize size, const QColor& background,
                  const TrafficHistory& history);
