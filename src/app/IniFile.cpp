#include "app/IniFile.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <stdexcept>

#include "app/IniLine.h"
#include "util/ReplaceFile.h"

namespace {

QByteArray ContentsOf(const QString& fileName) {
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList LinesOf(const QByteArray& contents) {
    // The decoder drops a leading byte-order mark, which some editors write.
    // Without its state a character cut off at the end shows as U+FFFD, like
    // any other bytes that are not UTF-8, instead of vanishing.
    QString text = QStringDecoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless)(contents);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (text.endsWith(u'\n')) text.chop(1);
    return text.isEmpty() ? QStringList{} : text.split(u'\n');
}

// Root passes every access check and QSaveFile replaces a file by renaming,
// so without the look at the mode bits a file made read-only by its owner
// would still be overwritten.
bool MayReplace(const QFileInfo& file) {
    constexpr auto anyWrite = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
    return file.isWritable() && (file.permissions() & anyWrite);
}

}  // namespace

IniFile::IniFile(QString fileName) : IniFile(fileName, ContentsOf(fileName)) {}

IniFile::IniFile(QString fileName, const QByteArray& contents)
    : fileName_(std::move(fileName)), lines_(LinesOf(contents)) {}

IniFile IniFile::FromContents(QString fileName, const QByteArray& contents) {
    return IniFile(std::move(fileName), contents);
}

QString IniFile::ReadString(const QString& section, const QString& key,
                            const QString& defaultValue) const {
    const auto found = FindSection(section);
    const auto line = found ? FindKey(*found, key) : std::nullopt;
    if (!line) return defaultValue;
    return ValueAsRead(EntryOf(lines_[*line])->value, kMaxValueLength);
}

void IniFile::WriteString(const QString& section, const QString& key, const QString& value) {
    const auto found = FindSection(section);
    const auto line = found ? FindKey(*found, key) : std::nullopt;
    if (line) {
        lines_[*line] = EntryLine(EntryOf(lines_[*line])->key, value);
    } else if (found) {
        lines_.insert(LastKeyLine(*found) + 1, EntryLine(key, value));
    } else {
        AppendSection(section, EntryLine(key, value));
    }
}

void IniFile::EraseSection(const QString& section) {
    while (const auto found = FindSection(section)) {
        lines_.remove(found->header, found->end - found->header);
    }
}

void IniFile::Save() const {
    if (!WriteFile()) throw std::runtime_error("Unable to write to " + fileName_.toStdString());
}

QByteArray IniFile::Contents() const {
    QByteArray text;
    // Loading drops one leading byte-order mark, so a first line that starts
    // with that character needs another one in front.
    if (!lines_.isEmpty() && lines_.front().startsWith(QChar::ByteOrderMark)) {
        text = QString(QChar::ByteOrderMark).toUtf8();
    }
    for (const QString& line : lines_) text += line.toUtf8() + '\n';
    return text;
}

std::optional<IniFile::Section> IniFile::FindSection(const QString& name) const {
    for (qsizetype header = 0; header < lines_.size(); ++header) {
        const auto found = SectionNameOf(lines_[header]);
        if (!found || !SameName(*found, name)) continue;
        qsizetype end = header + 1;
        while (end < lines_.size() && !SectionNameOf(lines_[end])) ++end;
        return Section{header, end};
    }
    return std::nullopt;
}

std::optional<qsizetype> IniFile::FindKey(const Section& section, const QString& key) const {
    for (qsizetype line = section.header + 1; line < section.end; ++line) {
        const auto entry = EntryOf(lines_[line]);
        if (entry && SameName(entry->key, key)) return line;
    }
    return std::nullopt;
}

qsizetype IniFile::LastKeyLine(const Section& section) const {
    qsizetype line = section.end - 1;
    while (line > section.header && !EntryOf(lines_[line])) --line;
    return line;
}

void IniFile::AppendSection(const QString& name, const QString& keyLine) {
    if (!lines_.isEmpty() && !lines_.back().trimmed().isEmpty()) lines_.append(QString());
    lines_.append(u'[' + name + u']');
    lines_.append(keyLine);
}

bool IniFile::WriteFile() const {
    if (const QFileInfo existing(fileName_); existing.exists() && !MayReplace(existing)) {
        return false;
    }
    return ReplaceFile(fileName_, Contents()) == ReplaceResult::Written;
}
