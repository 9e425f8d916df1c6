#include "texts/WindowLanguage.h"

#include <QCoreApplication>
#include <QLibraryInfo>

WindowLanguage::WindowLanguage(const QLocale& locale) {
    const bool translated =
        own_.load(locale, QStringLiteral("velmara"), QStringLiteral("_"), QStringLiteral(":/i18n"));
    if (translated) QCoreApplication::installTranslator(&own_);
    if (!translated && locale.language() != QLocale::Russian) return;
    const QLocale shown = translated ? QLocale(own_.language()) : locale;
    if (qt_.load(shown, QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&qt_);
}
