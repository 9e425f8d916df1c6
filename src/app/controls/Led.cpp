#include "app/controls/Led.h"

#include <QPainter>

namespace {
constexpr int kDiameter = 11;
const QColor kLit(255, 40, 30);
const QColor kDark(90, 20, 20);
}  // namespace

TLed::TLed(QWidget* parent) : QWidget(parent) {
    setFixedSize(kDiameter + 2, kDiameter + 2);
}

void TLed::SetLit(bool lit) {
    if (lit == lit_) return;
    lit_ = lit;
    update();
}

void TLed::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QColor(40, 40, 40));
    painter.setBrush(lit_ ? kLit : kDark);
    painter.drawEllipse(QRectF(1, 1, kDiameter, kDiameter));
}
