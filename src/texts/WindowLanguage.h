#pragma once

#include <QLocale>
#include <QTranslator>

// The window's texts in the first of the locale's languages that the
// program has a translation for, unless Russian, in which they are written,
// comes first; and Qt's own texts, such as its dialogs' buttons, in the same
// language. Without a translation, as under the C locale, the window keeps
// its Russian texts and Qt its English ones. The translators stay installed
// for as long as this lives: a translator removes itself when it goes.
class WindowLanguage {
public:
    explicit WindowLanguage(const QLocale& locale);
    WindowLanguage(const WindowLanguage&) = delete;
    WindowLanguage& operator=(const WindowLanguage&) = delete;

private:
    QTranslator own_;
    QTranslator qt_;
};
