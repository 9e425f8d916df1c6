/*
 * Splits an INI file's bytes into lines, collects a few section names, keys and values from them
 * and then adds fixed names of the program's settings. The fixed names bypass the limit on names
 * from the file, so they are there however full or empty the file is.
 */
#include "IniNames.h"

#include "settings/IniEncoding.h"
#include "settings/IniLine.h"

namespace {

// Of each kind from the file, so that a run stays short.
constexpr qsizetype kFromFile = 4;

void Add(QStringList& names, QStringView name) {
    // Names that differ only in case count as one, in the spelling met first.
    if (!names.contains(name, Qt::CaseInsensitive)) names.append(name.toString());
}

void AddUpTo(QStringList& names, QStringView name) {
    if (names.size() < kFromFile) Add(names, name);
}

bool IsOneLine(const QString& name) {
    return !name.contains(u'\r') && !name.contains(u'\n') && name == name.trimmed();
}

QStringList LinesOf(const QByteArray& contents) {
    const IniByteOrderMark mark = ByteOrderMarkOf(contents);
    const QByteArray body = contents.sliced(mark.size);
    // UTF-16 is decoded before it is split, as a byte of value 10 may be half of another
    // character; eight-bit text can be split as bytes.
    if (mark.encoding != IniEncoding::EightBit) return Utf16Text(body, mark.encoding).split(u'\n');
    QStringList lines;
    for (const QByteArray& line : body.split('\n')) lines.append(EightBitLineText(line));
    return lines;
}

}  // namespace

IniNames NamesToTry(const QByteArray& contents) {
    IniNames names;
    for (const QString& line : LinesOf(contents)) {
        if (const auto section = SectionNameOf(line)) AddUpTo(names.sections, *section);
        if (const auto entry = EntryOf(line)) {
            AddUpTo(names.keys, entry->key);
            // Values may repeat, unlike names.
            if (names.values.size() < kFromFile) names.values.append(entry->value.toString());
        }
    }
    for (const char16_t* section : {u"TForm1", u"TForm1.FileName_HistoryList"}) {
        Add(names.sections, section);
    }
    for (const char16_t* key : {u"Step_Value", u"NormPos", u"Port_Text", u"Count"}) {
        Add(names.keys, key);
    }
    return names;
}

bool IsWritableSection(const QString& name) {
    return IsOneLine(name);
}

bool IsWritableKey(const QString& name) {
    return IsOneLine(name) && !name.contains(u'=') && !name.startsWith(u'[');
}
