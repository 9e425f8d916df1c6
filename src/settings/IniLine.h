#pragma once

#include <QString>
#include <QStringView>
#include <optional>

// How a single line of an INI file reads, and how a key and its value are
// put on one.

// The name of a section header "[name]", white space around the line and the
// name removed. As with the Windows profile functions, the name runs to the
// last "]", so that text after it, such as a comment, is ignored.
std::optional<QStringView> SectionNameOf(QStringView line);

struct IniEntry {
    QStringView key;    // white space around it removed
    QStringView value;  // everything after the first "=", as it stands
};
// A "key=value" line. A section header is not one, even when it holds "=".
std::optional<IniEntry> EntryOf(QStringView line);

// Section and key names match without regard to case: they match when their
// keys are equal.
QString NameKey(QStringView name);
bool SameName(QStringView a, QStringView b);

// The value as stored, read back as IniFile::ReadString describes.
QString ValueAsRead(QStringView stored, qsizetype maxLength);

// The line that stores `value` under `key`, as IniFile::WriteString
// describes.
QString EntryLine(QStringView key, const QString& value);
