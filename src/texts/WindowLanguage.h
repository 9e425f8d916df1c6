#pragma once

#include <QLocale>
#include <QTranslator>

// The window's texts in the first of the locale's languages that the
// program has a translation for, and Qt's own texts (its dialogs' buttons)
// in the same language, installed for as long as this lives (a translator removes itself
// when it goes). Without a
// translation, as under Russian or the C locale, the window keeps its own
// Russian texts and Qt's texts follow only a Russian locale.
class WindowLanguage {
public:
    explicit WindowLanguage(const QLocale& locale);
    WindowLanguage(const WindowLanguage&) = delete;
    WindowLanguage& operator=(const WindowLanguage&) = delete;

private:
    QTranslator own_;
    QTranslator qt_;
};
