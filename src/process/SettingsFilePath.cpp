#include "process/SettingsFilePath.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

QString SettingsFilePath() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::ConfigLocation);
    return QDir(folder).filePath(
        QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName() +
        QStringLiteral(".INI"));
}
