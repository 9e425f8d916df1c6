#pragma once

#include <QGroupBox>

// A framed group drawn as the layout expects it: an etched frame whose top
// line runs through the middle of the title, the title standing on the line
// a little in from the left. The top line lies half a line of text down
// also when there is no title, where a control can stand on it as one.
class TGroupBox : public QGroupBox {
    Q_OBJECT

public:
    explicit TGroupBox(const QString& title = QString(), QWidget* parent = nullptr);

    // How far in from the left the title stands.
    static constexpr int kTitleLeft = 8;

protected:
    void paintEvent(QPaintEvent* event) override;
};
