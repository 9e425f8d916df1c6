#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

#include "settings/IniEncoding.h"

// A settings file in the INI form of the Windows profile functions, held in
// memory from loading until Save().
//
// A line "[name]", white space around the line and the name allowed and any
// text after the last "]" ignored, starts a section; a line "key=value" sets
// a key of the current section. Section and key names match without regard
// to case, and of two with the same name the first counts. Any other line,
// and any line before the first section, is kept as it is.
//
// The file is held as its bytes: a line that the program does not change is
// written back byte for byte, its line end (LF or CR LF) included, and so is
// a byte-order mark. IniEncoding says how the bytes read as text. A line the
// program adds ends as the file's first line does, in LF when it has none.
//
// Finding a section or a key takes the same time however long the file is, so
// that reading and writing a whole file is linear in its size.
class IniFile {
public:
    // Windows copies a value into a buffer of 1024 characters, the closing
    // zero included, so at most 1023 come back.
    static constexpr qsizetype kMaxValueLength = 1023;

    // The largest file read. Real ones stay within a few MB even with a long
    // file-name history, and a file is held several times over in memory.
    static constexpr qsizetype kMaxFileSize = 16 * 1024 * 1024;

    using Report = std::function<void(const QString& line)>;
    // One line on standard error, as "velmara: <line>".
    static void ReportOnStandardError(const QString& line);

    // A missing or unreadable file reads as empty. So does one left alone:
    // anything but a regular file (a FIFO, a device, a folder), a file larger
    // than kMaxFileSize, or one behind a symbolic link that the kernel's
    // protected_symlinks rule would not follow (see FollowProtectedLinks).
    // Such a file is never opened nor written, and `report` gets one line that
    // names it and says why.
    explicit IniFile(QString fileName, const Report& report = ReportOnStandardError);
    // As if the file held `contents`, without reading it.
    static IniFile FromContents(QString fileName, const QByteArray& contents);

    const QString& FileName() const { return fileName_; }

    // The value without the white space around it and without one pair of
    // enclosing quotes, both double or both single, then cut to
    // kMaxValueLength UTF-16 units (one per character of Windows-1251),
    // never between the two halves of a surrogate pair. `defaultValue` comes
    // back as given when the section or key is missing.
    QString ReadString(const QString& section, const QString& key,
                       const QString& defaultValue) const;
    // The names of the keys of the section, in the order they stand.
    QStringList Keys(const QString& section) const;

    // Replaces the value of the key where it stands, keeping the key's
    // spelling and the line's end; or adds the key right after the last key
    // of its section (after the header when it has none), so that blank and
    // other lines closing the section stay last; or adds the section at the
    // end of the file, after a blank line. A key that already reads as the
    // value keeps its line as it is. Each CR and LF of the value becomes a
    // blank so that it stays on its line; a value that would lose its
    // enclosing quotes on reading gets one more pair of double quotes, so
    // that it reads back whole. Section and key names are the caller's
    // single-line names.
    void WriteString(const QString& section, const QString& key, const QString& value);

    // Removes every section of that name with all its lines up to the next
    // section.
    void EraseSection(const QString& section);

    // Takes onto this file, as it stands now, the changes that turned `read`
    // into `written`, so that two programs that read the file and save it
    // in turn each keep the other's changes: a key whose value differs
    // between the two takes its value from `written`, a section that
    // `written` no longer has goes, and every other key and line stays as
    // it is here, its bytes included. A section of `wholeSections` holds one
    // value, such as a list: when `written` changed any of its lines, its
    // keys come from `written` entire, bytes and all.
    void TakeChanges(const IniFile& read, const IniFile& written, const QStringList& wholeSections);

    // Replaces the file with the lines held, keeping its permissions; the
    // text goes to a temporary file first, so a failure leaves the old file
    // whole. A file left alone when it was read stays as it is. Throws
    // std::runtime_error("Unable to write to " + FileName()) when the file or
    // its folder cannot be written, a file without any write permission bit
    // included.
    void Save() const;
    // The bytes that Save() writes.
    QByteArray Contents() const;

private:
    IniFile(QString fileName, const QByteArray& contents);

    struct Line {
        QString text;
        QByteArray bytes;  // as in the file, without the line end
        QByteArray end;    // empty for a last line without one
    };
    // Its header first, but for the lines before the first section.
    struct Section {
        QString name;  // NameKey of the header's name
        std::vector<Line> lines;
        QHash<QString, qsizetype> keys;  // NameKey of a key: its first line
        qsizetype lastKey = 0;           // the header when it has no key
    };

    void Load(const QByteArray& contents);
    void AddLine(QString text, QByteArray bytes, QByteArray end);
    Line NewLine(const QString& text) const;
    const Section* Find(const QString& section) const;
    void AppendSection(const QString& name, const QString& keyLine);
    void TakeSection(const Section& written, const IniFile& from);
    void TakeKeys(const Section* read, const Section& written);
    static QString HeaderName(const Section& section);
    static std::optional<QString> ValueOf(const Section& section, QStringView key);
    static bool SameLines(const Section& a, const Section& b);
    static void IndexKeys(Section& section);
    void IndexSections();
    bool WriteFile() const;

    QString fileName_;
    bool leftAlone_ = false;
    IniEncoding encoding_ = IniEncoding::EightBit;
    QByteArray contents_;  // as loaded
    QByteArray byteOrderMark_;
    QString lineEnd_ = QStringLiteral("\n");
    std::vector<Section> sections_;           // [0]: the lines before the first section
    QHash<QString, qsizetype> sectionIndex_;  // NameKey of a section: its first one
    QByteArray oddByte_;                      // a UTF-16 file's last byte without its pair
};
