#include "IniNames.h"

#include "app/IniFile.h"
#include "app/IniLine.h"

namespace {

// Of each kind from the file, so that a run stays short.
constexpr qsizetype kFromFile = 4;

void Add(QStringList& names, QStringView name) {
    if (!names.contains(name, Qt::CaseInsensitive)) names.append(name.toString());
}

void AddUpTo(QStringList& names, QStringView name) {
    if (names.size() < kFromFile) Add(names, name);
}

bool IsOneLine(const QString& name) {
    return !name.contains(u'\r') && !name.contains(u'\n') && name == name.trimmed();
}

}  // namespace

IniNames NamesToTry(const IniFile& ini) {
    IniNames names;
    const QString text = QString::fromUtf8(ini.Contents());
    for (const QStringView line : QStringView(text).split(u'\n')) {
        if (const auto section = SectionNameOf(line)) AddUpTo(names.sections, *section);
        if (const auto entry = EntryOf(line)) {
            AddUpTo(names.keys, entry->key);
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
