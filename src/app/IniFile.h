#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

// A settings file in the INI form of the Windows profile functions, held in
// memory from loading until Save().
//
// A line "[name]", white space around the line and the name allowed, starts
// a section; a line "key=value" sets a key of the current section. Section
// and key names match without regard to case, and of two with the same name
// the first counts. Any other line, and any line before the first section,
// is kept as it is.
//
// The text is UTF-8, where Windows used the system's 8-bit code page; lines
// end in LF when written, CRLF is read as well.
class IniFile {
public:
    // Windows copies a value into a buffer of 1024 characters, the closing
    // zero included, so at most 1023 come back.
    static constexpr qsizetype kMaxValueLength = 1023;

    // A missing or unreadable file reads as empty.
    explicit IniFile(QString fileName);
    // As if the file held `contents`, without reading it.
    static IniFile FromContents(QString fileName, const QByteArray& contents);

    const QString& FileName() const { return fileName_; }

    // The value without the white space around it and without one pair of
    // enclosing quotes, both double or both single, then cut to
    // kMaxValueLength UTF-16 units (one per character of the 8-bit code
    // pages), never between the two halves of a surrogate pair.
    // `defaultValue` comes back as given when the section or key is missing.
    QString ReadString(const QString& section, const QString& key,
                       const QString& defaultValue) const;

    // Replaces the value of the key where it stands, keeping the key's
    // spelling; or adds the key right after the last key of its section (after
    // the header when it has none), so that blank and other lines closing the
    // section stay last; or adds the section at the end of the file, after a
    // blank line. Each CR and LF of the value becomes a blank so that it
    // stays on its line; a value that would lose its enclosing quotes on
    // reading gets one more pair of double quotes, so that it reads back
    // whole. Section and key names are the caller's single-line names.
    void WriteString(const QString& section, const QString& key, const QString& value);

    // Removes every section of that name with all its lines up to the next
    // section.
    void EraseSection(const QString& section);

    // Replaces the file with the lines held, keeping its permissions; the
    // text goes to a temporary file first, so a failure leaves the old file
    // whole. Throws std::runtime_error("Unable to write to " + FileName())
    // when the file or its folder cannot be written, a file without any write
    // permission bit included.
    void Save() const;
    // The text that Save() writes.
    QByteArray Contents() const;

private:
    IniFile(QString fileName, const QByteArray& contents);

    // Lines [header, end) of a section, its header line included.
    struct Section {
        qsizetype header;
        qsizetype end;
    };

    std::optional<Section> FindSection(const QString& name) const;
    std::optional<qsizetype> FindKey(const Section& section, const QString& key) const;
    qsizetype LastKeyLine(const Section& section) const;
    void AppendSection(const QString& name, const QString& keyLine);
    bool WriteFile() const;

    QString fileName_;
    QStringList lines_;
};
