#include "sequence/ByteFile.h"

#include <QFile>
#include <QFileInfo>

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

LoadedBytes LoadByteFile(const QString& name, qsizetype capacity) {
    if (!QFileInfo(name).isFile()) return {LoadedBytes::Status::NotFound, {}};
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return {LoadedBytes::Status::ReadFailed, {}};

    // One byte beyond the capacity tells a file that fits from one that does not.
    QByteArray bytes(capacity + 1, Qt::Uninitialized);
    const qint64 count = file.read(bytes.data(), bytes.size());
    if (count < 0 || file.error() != QFileDevice::NoError)
        return {LoadedBytes::Status::ReadFailed, {}};
    bytes.truncate(count);

    const qsizetype end = bytes.indexOf(kEndOfFile);
    if (end >= 0) {
        bytes.truncate(end);
    } else if (bytes.size() > capacity) {
        bytes.truncate(capacity);
        return {LoadedBytes::Status::Truncated, bytes};
    }
    return {LoadedBytes::Status::Loaded, bytes};
}
