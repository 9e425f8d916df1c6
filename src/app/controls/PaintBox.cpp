#include "app/controls/PaintBox.h"

#include <QPainter>

void TPaintBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    emit paint(painter);
}
