#include "texts/WindowLanguage.h"

#include <QCoreApplication>
#include <QLibraryInfo>

WindowLanguage::WindowLanguage(const QLocale& locale) {
    // The texts are written in Russian, so Russian needs no translation: a
    // user who puts it before a language that has one keeps them.
    QLocale shown = QLocale::c();
    for (const QString& name : locale.uiLanguages()) {
        const QLocale language(name);
        if (language.language() == QLocale::Russian) {
            shown = language;
            break;
        }
        if (own_.load(language, QStringLiteral("velmara"), QStringLiteral("_"),
                      QStringLiteral(":/i18n"))) {
            QCoreApplication::installTranslator(&own_);
            shown = language;
            break;
        }
    }
    if (shown.language() != QLocale::C &&
        qt_.load(shown, QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&qt_);
}
