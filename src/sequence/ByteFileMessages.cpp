#include "sequence/ByteFileMessages.h"

QString LoadMessage(LoadedBytes::Status status, const QString& name, qsizetype capacity) {
    switch (status) {
        case LoadedBytes::Status::Loaded:
            return {};
        case LoadedBytes::Status::Truncated:
            return QStringLiteral("Файл %1 длиннее %2 байт: прочитаны первые %2 байт !")
                .arg(name, QString::number(capacity));
        case LoadedBytes::Status::NotFound:
            return QStringLiteral("Файл %1 не найден !").arg(name);
        case LoadedBytes::Status::ReadFailed:
            return QStringLiteral("Невозможно прочитать файл %1 !").arg(name);
    }
    return {};
}

QString SaveMessage(ReplaceResult result, const QString& name) {
    switch (result) {
        case ReplaceResult::Written:
            return {};
        case ReplaceResult::NotAFile:
            return QStringLiteral("Невозможно записать в %1: это не обычный файл !").arg(name);
        case ReplaceResult::Failed:
            break;
    }
    return QStringLiteral("Невозможно открыть файл %1 !").arg(name);
}
