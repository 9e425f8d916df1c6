#include "app/controls/FittedLabel.h"

#include <QFontMetrics>
#include <QLabel>

namespace {
constexpr int kGap = 2;  // between the text and whatever begins at the limit
}  // namespace

void ShowTextBefore(QLabel& label, const QString& text, int limit) {
    QFont font = label.font();
    font.setStretch(QFont::Unstretched);
    const int room = limit - kGap - label.x();
    const int width = QFontMetrics(font).horizontalAdvance(text);
    if (width > room && room > 0) {
        // The stretch is a percentage; rounding may leave a pixel too many.
        int stretch = 100 * room / width;
        font.setStretch(stretch);
        while (stretch > 1 && QFontMetrics(font).horizontalAdvance(text) > room)
            font.setStretch(--stretch);
    }
    label.setFont(font);
    label.setText(text);
    label.adjustSize();
}
