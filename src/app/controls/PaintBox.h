#pragma once

#include <QWidget>

class QPainter;

// An area drawn entirely by its owner: every repaint asks for it.
class TPaintBox : public QWidget {
    Q_OBJECT

public:
    using QWidget::QWidget;

signals:
    void paint(QPainter& painter);

protected:
    void paintEvent(QPaintEvent* event) override;
};
