#pragma once

class QFont;
class QLabel;
class QString;

// `font`, its letters drawn narrower where `text` would be wider than `room`.
QFont FontFitting(QFont font, const QString& text, int room);

// Sets `text` and sizes the label to it. Where the text would reach the
// parent's column `limit`, its letters are drawn narrower, so that it reads
// in full without covering whatever begins there.
void ShowTextBefore(QLabel& label, const QString& text, int limit);
