#include "app/controls/FittedLabel.h"

#include <QFontMetrics>
#include <QLabel>

namespace {
constexpr int kGap = 2;  // between the text and whatever begins at the limit
}  // namespace

QFont FontFitting(QFont font, const QString& text, int room) {
    font.setStretch(QFont::Unstretched);
    const int width = QFontMetrics(font).horizontalAdvance(text);
    if (width > room && room > 0) {
        // The stretch is a percentage; rounding may leave a pixel too many.
        int stretch = 100 * room / width;
        font.setStretch(stretch);
        while (stretch > 1 && QFontMetrics(font).horizontalAdvance(text) > room)
            font.setStretch(--stretch);
    }
    return font;
}

void ShowTextBefore(QLabel& label, const QString& text, int limit) {
    label.setFont(FontFitting(label.font(), text, limit - kGap - label.x()));
    label.setText(text);
    label.adjustSize();
}
