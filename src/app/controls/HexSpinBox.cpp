#include "app/controls/HexSpinBox.h"

THexSpinBox::THexSpinBox(QWidget* parent) : QSpinBox(parent) {
    setRange(0, 0xFF);
}

QString THexSpinBox::textFromValue(int value) const {
    return QStringLiteral("%1").arg(value, 2, 16, QLatin1Char('0')).toUpper();
}

int THexSpinBox::valueFromText(const QString& text) const {
    if (!specialValueText().isEmpty() && text == specialValueText()) return minimum();
    return text.toInt(nullptr, 16);
}

QValidator::State THexSpinBox::validate(QString& text, int&) const {
    if (!specialValueText().isEmpty() && text == specialValueText()) return QValidator::Acceptable;
    if (text.isEmpty()) return QValidator::Intermediate;
    bool ok = false;
    const int value = text.toInt(&ok, 16);
    if (!ok || text.size() > 2) return QValidator::Invalid;
    return value >= 0 && value <= 0xFF ? QValidator::Acceptable : QValidator::Invalid;
}
