#include "sequence/ByteFileMessages.h"

#include "texts/Texts.h"

QString LoadMessage(LoadedBytes::Status status, const QString& name, qsizetype capacity) {
    switch (status) {
        case LoadedBytes::Status::Loaded:
            return {};
        case LoadedBytes::Status::Truncated:
            return QString::fromUtf8(Texts::kFileTooLong).arg(name, QString::number(capacity));
        case LoadedBytes::Status::NotFound:
            return QString::fromUtf8(Texts::kFileNotFound).arg(name);
        case LoadedBytes::Status::NotAFile:
            return QString::fromUtf8(Texts::kNotARegularFileToLoad).arg(name);
        case LoadedBytes::Status::ReadFailed:
            return QString::fromUtf8(Texts::kFileUnreadable).arg(name);
    }
    return {};
}

QString SaveMessage(ReplaceResult result, const QString& name) {
    switch (result) {
        case ReplaceResult::Written:
            return {};
        case ReplaceResult::NotAFile:
            return QString::fromUtf8(Texts::kNotARegularFile).arg(name);
        case ReplaceResult::ForeignLink:
            return QString::fromUtf8(Texts::kForeignLink).arg(name);
        case ReplaceResult::Failed:
            break;
    }
    return QString::fromUtf8(Texts::kFileUnwritable).arg(name);
}

QString InexactNameMessage(const QString& name, char32_t refused) {
    return QString::fromUtf8(Texts::kFileNameNotExact)
        .arg(name, QStringLiteral("U+%1").arg(uint(refused), 4, 16, QLatin1Char('0')).toUpper());
}
