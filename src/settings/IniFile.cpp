/*
 * Splits an INI file into sections of lines, each line kept as text for parsing and as bytes for
 * writing back. Load fills the lines and builds two indexes: section name to its first section
 * and, within a section, key name to its first line. Lookups go through these hashes, so code that
 * moves lines or sections must bring them back in step. TakeChanges replays the differences
 * between two other instances through WriteString, TakeSection and EraseSection; Save joins the
 * lines in Contents and replaces the file.
 */
#include "settings/IniFile.h"

#include <sys/stat.h>

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstdio>
#include <limits>
#include <stdexcept>

#include "settings/IniLine.h"
#include "util/ReadRegularFile.h"
#include "util/ReplaceFile.h"

namespace {

// `type` must hold the file-type bits alone: with permission bits left in, no case would match.
QString TypeName(mode_t type) {
    switch (type) {
        case S_IFIFO:
            return QStringLiteral("a FIFO");
        case S_IFCHR:
            return QStringLiteral("a character device");
        case S_IFBLK:
            return QStringLiteral("a block device");
        case S_IFSOCK:
            return QStringLiteral("a socket");
    }
    return QStringLiteral("a special file");
}

// Why a file is left alone; empty when it is read or there is none.
QString WhyLeftAlone(const FileStart& file) {
    switch (file.status) {
        case FileStart::Status::Read:
            if (file.bytes.size() <= IniFile::kMaxFileSize) return {};
            // The shift turns bytes into MiB: 16 * 1024 * 1024 >> 20 is 16.
            return QStringLiteral("is larger than %1 MiB").arg(IniFile::kMaxFileSize >> 20);
        case FileStart::Status::Folder:
            return QStringLiteral("is a folder");
        case FileStart::Status::NotAFile:
            return QStringLiteral("is not a regular file but ") + TypeName(file.type);
        case FileStart::Status::ForeignLink:
            return QStringLiteral(
                "is reached through another user's symbolic link in a folder that all may write");
        // One that is there but would not open now (another program's
        // lease on it, a fault of its disk) still holds the user's settings:
        // the defaults must not be saved over them.
        case FileStart::Status::Unreadable:
            return QStringLiteral("cannot be read");
        // A missing file is no reason to hold back: it loads as empty, and Save may create it.
        case FileStart::Status::Missing:
            break;
    }
    return {};
}

// Calls add(from, contentEnd, next) for each line of `units`: its text is
// [from, contentEnd), its end, LF or CR LF or nothing, [contentEnd, next).
template <class Units, class Unit, class Add>
void ForEachLine(const Units& units, Unit lineFeed, Unit carriageReturn, Add add) {
    qsizetype from = 0;
    while (from < units.size()) {
        const qsizetype feed = units.indexOf(lineFeed, from);
        const qsizetype next = feed < 0 ? units.size() : feed + 1;
        qsizetype contentEnd = feed < 0 ? units.size() : feed;
        // `feed > from` keeps the look back inside this line; at the very start of the text it
        // would otherwise read index -1.
        if (feed > from && units[feed - 1] == carriageReturn) --contentEnd;
        add(from, contentEnd, next);
        from = next;
    }
}

// The whole value as it stands, without the cut that reading makes.
QString StoredValue(const QString& line) {
    return ValueAsRead(EntryOf(line)->value, std::numeric_limits<qsizetype>::max());
}

// Root passes every access check and ReplaceFile replaces a file by renaming,
// so without the look at the mode bits a file made read-only by its owner
// would still be overwritten.
bool MayReplace(const QFileInfo& file) {
    constexpr auto anyWrite = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
    return file.isWritable() && (file.permissions() & anyWrite);
}

}  // namespace

IniFile::IniFile(QString fileName, const Report& report) : fileName_(std::move(fileName)) {
    // One byte more than the limit is asked for, so that a file that is too large shows by its
    // size instead of passing as a whole file cut at the limit.
    const FileStart file = ReadRegularFile(QFile::encodeName(fileName_), kMaxFileSize + 1);
    const QString why = WhyLeftAlone(file);
    leftAlone_ = !why.isEmpty();
    if (leftAlone_)
        report(QStringLiteral("settings file %1 %2: left alone, the defaults apply")
                   .arg(fileName_, why));
    // Load runs even for a file left alone, because the other methods count on sections_[0] being
    // there.
    Load(leftAlone_ ? QByteArray() : file.bytes);
}

IniFile::IniFile(QString fileName, const QByteArray& contents) : fileName_(std::move(fileName)) {
    Load(contents);
}

IniFile IniFile::FromContents(QString fileName, const QByteArray& contents) {
    return IniFile(std::move(fileName), contents);
}

void IniFile::Load(const QByteArray& contents) {
    const IniByteOrderMark mark = ByteOrderMarkOf(contents);
    encoding_ = mark.encoding;
    byteOrderMark_ = contents.first(mark.size);
    // The section without a header, for lines that come before the first one. It is never indexed,
    // so no lookup reaches it and the loops over named sections start at 1.
    sections_.emplace_back();
    // Set before `body` is taken: the lines made below point into this buffer without owning it,
    // so it must stay unmodified as long as they live.
    contents_ = contents;
    const QByteArrayView body = QByteArrayView(contents_).sliced(mark.size);
    // The lines' bytes stay in the one buffer that contents_ keeps.
    const auto bytesOf = [&](qsizetype from, qsizetype size) {
        return QByteArray::fromRawData(body.data() + from, size);
    };
    bool lineEndKnown = false;
    // Only the first line end found settles lineEnd_. The size is counted in units of the text, so
    // 2 means CR LF in UTF-16 as well.
    const auto noteLineEnd = [&](qsizetype endSize) {
        if (lineEndKnown || endSize == 0) return;
        lineEndKnown = true;
        lineEnd_ = endSize == 2 ? QStringLiteral("\r\n") : QStringLiteral("\n");
    };
    if (encoding_ == IniEncoding::EightBit) {
        ForEachLine(body, '\n', '\r', [&](qsizetype from, qsizetype contentEnd, qsizetype next) {
            const QByteArrayView bytes = body.sliced(from, contentEnd - from);
            noteLineEnd(next - contentEnd);
            AddLine(EightBitLineText(bytes), bytesOf(from, contentEnd - from),
                    bytesOf(contentEnd, next - contentEnd));
        });
    } else {
        const QString text = Utf16Text(body, encoding_);
        ForEachLine(text, u'\n', u'\r', [&](qsizetype from, qsizetype contentEnd, qsizetype next) {
            noteLineEnd(next - contentEnd);
            AddLine(text.sliced(from, contentEnd - from),
                    bytesOf(2 * from, 2 * (contentEnd - from)),
                    bytesOf(2 * contentEnd, 2 * (next - contentEnd)));
        });
        // Kept apart from the lines so that it is still written last after lines have been added.
        if (body.size() % 2) oddByte_ = body.last(1).toByteArray();
    }
    for (size_t i = 1; i < sections_.size(); ++i) IndexKeys(sections_[i]);
    IndexSections();
}

void IniFile::AddLine(QString text, QByteArray bytes, QByteArray end) {
    if (const auto name = SectionNameOf(text)) sections_.emplace_back().name = NameKey(*name);
    sections_.back().lines.push_back({std::move(text), std::move(bytes), std::move(end)});
}

IniFile::Line IniFile::NewLine(const QString& text) const {
    return {text, EncodedText(text, encoding_), EncodedText(lineEnd_, encoding_)};
}

QString IniFile::ReadString(const QString& section, const QString& key,
                            const QString& defaultValue) const {
    const Section* found = Find(section);
    if (!found) return defaultValue;
    const auto line = found->keys.constFind(NameKey(key));
    if (line == found->keys.cend()) return defaultValue;
    // The index holds only lines that parsed as entries, so EntryOf needs no check here.
    return ValueAsRead(EntryOf(found->lines[size_t(*line)].text)->value, kMaxValueLength);
}

QStringList IniFile::Keys(const QString& section) const {
    QStringList keys;
    if (const Section* found = Find(section)) {
        for (const Line& line : found->lines) {
            if (const auto entry = EntryOf(line.text)) keys.append(entry->key.toString());
        }
    }
    return keys;
}

void IniFile::WriteString(const QString& section, const QString& key, const QString& value) {
    const auto found = sectionIndex_.constFind(NameKey(section));
    if (found == sectionIndex_.cend()) {
        AppendSection(section, EntryLine(key, value));
        return;
    }
    Section& target = sections_[size_t(*found)];
    const QString keyName = NameKey(key);
    if (const auto line = target.keys.constFind(keyName); line != target.keys.cend()) {
        Line& old = target.lines[size_t(*line)];
        const QString text = EntryLine(EntryOf(old.text)->key, value);
        // Both sides are compared as they read back, so a line that differs only in outer white
        // space or enclosing quotes is left alone: key="5" stays when the value is 5.
        if (StoredValue(text) == StoredValue(old.text)) return;
        old = {text, EncodedText(text, encoding_), old.end};
        return;
    }
    // Only lines that are not keys follow the last key, so no key's line
    // moves.
    const qsizetype line = ++target.lastKey;
    target.lines.insert(target.lines.begin() + line, NewLine(EntryLine(key, value)));
    target.keys.insert(keyName, line);
}

void IniFile::EraseSection(const QString& section) {
    const QString name = NameKey(section);
    // Starts after sections_[0], whose lines belong to no named section. Key positions count
    // within a section and survive the erasure; section positions shift and are indexed again
    // below.
    const auto erased = std::remove_if(sections_.begin() + 1, sections_.end(),
                                       [&](const Section& s) { return s.name == name; });
    if (erased == sections_.end()) return;
    sections_.erase(erased, sections_.end());
    IndexSections();
}

void IniFile::TakeChanges(const IniFile& read, const IniFile& written,
                          const QStringList& wholeSections) {
    for (size_t i = 1; i < written.sections_.size(); ++i) {
        const Section& section = written.sections_[i];
        // A later section of the same name is skipped, since lookups see only the first.
        if (written.sectionIndex_.value(section.name) != qsizetype(i)) continue;
        const Section* before = read.Find(section.name);
        if (!wholeSections.contains(section.name, Qt::CaseInsensitive)) {
            TakeKeys(before, section);
        } else if (!before || !SameLines(*before, section)) {
            TakeSection(section, written);
        }
    }
    // Removal works on whole sections: a key that `written` lacks in a section it still has is not
    // removed by TakeKeys. The loop walks the index of `read`, which the erasing here does not
    // change.
    for (auto section = read.sectionIndex_.cbegin(); section != read.sectionIndex_.cend();
         ++section) {
        if (!written.sectionIndex_.contains(section.key())) EraseSection(section.key());
    }
}

void IniFile::ReportOnStandardError(const QString& line) {
    std::fprintf(stderr, "velmara: %s\n", qPrintable(line));
}

void IniFile::Save() const {
    if (leftAlone_) return;
    if (!WriteFile()) throw std::runtime_error("Unable to write to " + fileName_.toStdString());
}

QByteArray IniFile::Contents() const {
    const QByteArray lineEnd = EncodedText(lineEnd_, encoding_);
    qsizetype size = byteOrderMark_.size() + oddByte_.size();
    for (const Section& section : sections_) {
        for (const Line& line : section.lines) size += line.bytes.size() + lineEnd.size();
    }
    QByteArray bytes = byteOrderMark_;
    bytes.reserve(size);
    // True while the last line written has no end of its own. If the file closed with "b=2" and
    // "c=3" was added after it, the missing line end goes in between; a closing line without an
    // end stays so.
    bool open = false;
    for (const Section& section : sections_) {
        for (const Line& line : section.lines) {
            if (open) bytes += lineEnd;
            bytes += line.bytes;
            bytes += line.end;
            open = line.end.isEmpty();
        }
    }
    return bytes + oddByte_;
}

const IniFile::Section* IniFile::Find(const QString& section) const {
    const auto found = sectionIndex_.constFind(NameKey(section));
    return found == sectionIndex_.cend() ? nullptr : &sections_[size_t(*found)];
}

void IniFile::AppendSection(const QString& name, const QString& keyLine) {
    std::vector<Line>& last = sections_.back().lines;
    // Must come before emplace_back, which may move the sections and leave `last` dangling. An
    // empty file, or one already closed by a blank line, gets no further blank.
    if (!last.empty() && !last.back().text.trimmed().isEmpty()) last.push_back(NewLine(QString()));
    Section& added = sections_.emplace_back();
    added.name = NameKey(name);
    added.lines = {NewLine(u'[' + name + u']'), NewLine(keyLine)};
    added.keys.insert(NameKey(EntryOf(keyLine)->key), 1);
    added.lastKey = 1;
    sectionIndex_.insert(added.name, qsizetype(sections_.size()) - 1);
}

// The keys whose values `written` changed, each where it stands here.
void IniFile::TakeKeys(const Section* read, const Section& written) {
    const QString name = HeaderName(written);
    // In the order they stand, so that keys added here stand in that order.
    for (qsizetype i = 1; i < qsizetype(written.lines.size()); ++i) {
        const auto entry = EntryOf(written.lines[size_t(i)].text);
        // Passes over a repeated key, whose indexed position is that of its first line.
        if (!entry || written.keys.value(NameKey(entry->key)) != i) continue;
        const QString value = StoredValue(written.lines[size_t(i)].text);
        // Without `read`, or without the key in it, the value counts as new and is written.
        if (read && ValueOf(*read, entry->key) == value) continue;
        WriteString(name, entry->key.toString(), value);
    }
}

// The section's lines up to its last key come from `from`; the first
// section of the name here keeps its header and the lines after its last
// key, and a new one goes at the end, after a blank line.
void IniFile::TakeSection(const Section& written, const IniFile& from) {
    std::vector<Line> lines;
    for (qsizetype i = 1; i <= written.lastKey; ++i) {
        const Line& line = written.lines[size_t(i)];
        // Deep copies: the bytes of `from` live in its own buffer.
        lines.push_back(from.encoding_ == encoding_
                            ? Line{line.text, QByteArray(line.bytes.constData(), line.bytes.size()),
                                   QByteArray(line.end.constData(), line.end.size())}
                            : NewLine(line.text));
    }
    auto found = sectionIndex_.constFind(written.name);
    if (found == sectionIndex_.cend()) {
        std::vector<Line>& last = sections_.back().lines;
        if (!last.empty() && !last.back().text.trimmed().isEmpty())
            last.push_back(NewLine(QString()));
        Section& added = sections_.emplace_back();
        added.name = written.name;
        added.lines.push_back(NewLine(u'[' + HeaderName(written) + u']'));
        found = sectionIndex_.insert(added.name, qsizetype(sections_.size()) - 1);
    }
    Section& target = sections_[size_t(*found)];
    const auto first = target.lines.begin() + 1;
    target.lines.erase(first, first + target.lastKey);
    target.lines.insert(target.lines.begin() + 1, lines.begin(), lines.end());
    // The keys now stand at other positions, and lastKey depends on the lines put in.
    IndexKeys(target);
}

QString IniFile::HeaderName(const Section& section) {
    return SectionNameOf(section.lines.front().text)->toString();
}

std::optional<QString> IniFile::ValueOf(const Section& section, QStringView key) {
    const auto line = section.keys.constFind(NameKey(key));
    if (line == section.keys.cend()) return std::nullopt;
    return StoredValue(section.lines[size_t(*line)].text);
}

// Compares text alone, so a different line end or byte form is no change.
bool IniFile::SameLines(const Section& a, const Section& b) {
    return std::equal(a.lines.begin(), a.lines.end(), b.lines.begin(), b.lines.end(),
                      [](const Line& x, const Line& y) { return x.text == y.text; });
}

void IniFile::IndexKeys(Section& section) {
    section.keys.clear();
    section.lastKey = 0;
    for (qsizetype i = 1; i < qsizetype(section.lines.size()); ++i) {
        const auto entry = EntryOf(section.lines[size_t(i)].text);
        if (!entry) continue;
        if (const QString key = NameKey(entry->key); !section.keys.contains(key))
            section.keys.insert(key, i);
        section.lastKey = i;
    }
}

void IniFile::IndexSections() {
    sectionIndex_.clear();
    for (size_t i = 1; i < sections_.size(); ++i) {
        if (!sectionIndex_.contains(sections_[i].name))
            sectionIndex_.insert(sections_[i].name, qsizetype(i));
    }
}

bool IniFile::WriteFile() const {
    // The check applies only to an existing file; a new one is left to ReplaceFile to create or
    // refuse.
    if (const QFileInfo existing(fileName_); existing.exists() && !MayReplace(existing)) {
        return false;
    }
    return ReplaceFile(QFile::encodeName(fileName_), Contents()) == ReplaceResult::Written;
}
