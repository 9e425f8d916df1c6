#pragma once

#include <QWidget>

// A round lamp, lit or dark, that repaints only when it changes.
class TLed : public QWidget {
    Q_OBJECT

public:
    explicit TLed(QWidget* parent = nullptr);

    bool IsLit() const { return lit_; }
    void SetLit(bool lit);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool lit_ = false;
};
