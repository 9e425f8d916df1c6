#include "sequence/ByteFile.h"

#include <QFileInfo>

#include "util/ReadRegularFile.h"

namespace {

constexpr char kEndOfFile = '\x1A';

bool IsWordSeparator(QChar c) {
    return c.unicode() >= 1 && c.unicode() <= 32;
}

QString FirstWord(const QString& text) {
    qsizetype i = 0;
    while (i < text.size() && IsWordSeparator(text[i])) ++i;
    QString word;
    bool quoted = false;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'"')
            quoted = !quoted;
        else if (!quoted && IsWordSeparator(c))
            break;
        else
            word += c;
    }
    return word;
}

}  // namespace

QString ByteFileName(const QString& fieldText) {
    return QFileInfo(fieldText).isFile() ? fieldText : FirstWord(fieldText);
}

LoadedBytes LoadByteFile(const QByteArray& name, qsizetype capacity) {
    // One byte beyond the capacity tells a file that fits from one that does not.
    FileStart file = ReadRegularFile(name, capacity + 1);
    switch (file.status) {
        case FileStart::Status::Read:
            break;
        case FileStart::Status::Missing:
        case FileStart::Status::Folder:
            return {LoadedBytes::Status::NotFound, {}};
        case FileStart::Status::NotAFile:
            return {LoadedBytes::Status::NotAFile, {}};
        case FileStart::Status::ForeignLink:
        case FileStart::Status::Unreadable:
            return {LoadedBytes::Status::ReadFailed, {}};
    }
    QByteArray& bytes = file.bytes;

    const qsizetype end = bytes.indexOf(kEndOfFile);
    if (end >= 0) {
        bytes.truncate(end);
    } else if (bytes.size() > capacity) {
        bytes.truncate(capacity);
        return {LoadedBytes::Status::Truncated, bytes};
    }
    return {LoadedBytes::Status::Loaded, bytes};
}
