#pragma once

#include <QByteArray>
#include <QStringList>

// Sections, keys and values to try on an INI file: a few that the file holds,
// then a few of the settings file's own names.
struct IniNames {
    QStringList sections;
    QStringList keys;
    // As they stand after "=", not as read.
    QStringList values;
};

// From the lines of `contents`, read as IniFile reads them.
IniNames NamesToTry(const QByteArray& contents);

// Names as the program writes them: on one line and without blanks around
// them; a key also without "=" and not starting with "[", which would make
// its line a section header.
bool IsWritableSection(const QString& name);
bool IsWritableKey(const QString& name);
