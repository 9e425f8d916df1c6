#pragma once

#include <QSpinBox>

// A byte in two upper-case hexadecimal digits, as the program writes
// addresses; the value below 0 reads as the spin box's special text.
class THexSpinBox : public QSpinBox {
    Q_OBJECT

public:
    explicit THexSpinBox(QWidget* parent = nullptr);

protected:
    QString textFromValue(int value) const override;
    int valueFromText(const QString& text) const override;
    QValidator::State validate(QString& text, int& position) const override;
};
