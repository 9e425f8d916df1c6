#include "sequence/ByteFileMessages.h"

#include "texts/Texts.h"

QString LoadMessage(LoadedBytes::Status status, const QString& name, qsizetype capacity) {
    switch (status) {
        case LoadedBytes::Status::Loaded:
            return {};
        case LoadedBytes::Status::Truncated:
            return Texts::Shown(Texts::kFileTooLong).arg(name, QString::number(capacity));
        case LoadedBytes::Status::NotFound:
            return Texts::Shown(Texts::kFileNotFound).arg(name);
        case LoadedBytes::Status::NotAFile:
            return Texts::Shown(Texts::kNotARegularFileToLoad).arg(name);
        case LoadedBytes::Status::ReadFailed:
            return Texts::Shown(Texts::kFileUnreadable).arg(name);
    }
    return {};
}

QString SaveMessage(ReplaceResult result, const QString& name) {
    switch (result) {
        case ReplaceResult::Written:
            return {};
        case ReplaceResult::NotAFile:
            return Texts::Shown(Texts::kNotARegularFile).arg(name);
        case ReplaceResult::ForeignLink:
            return Texts::Shown(Texts::kForeignLink).arg(name);
        case ReplaceResult::Failed:
            break;
    }
    return Texts::Shown(Texts::kFileUnwritable).arg(name);
}

QString InexactNameMessage(const QString& name, char32_t refused) {
    return Texts::Shown(Texts::kFileNameNotExact)
        .arg(name, QStringLiteral("U+%1").arg(uint(refused), 4, 16, QLatin1Char('0')).toUpper());
}
