#include <QByteArray>
#include <QStringList>
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "IniNames.h"
#include "Require.h"
#include "ValueChecks.h"
#include "settings/GridFormSettings.h"
#include "settings/IniFile.h"
#include "settings/IniLine.h"
#include "settings/WindowPlacement.h"

namespace {

constexpr qsizetype kWrites = 4;

// No value read holds a line break, so this default tells a missing key.
const QString kMissing = QStringLiteral("\n");

// One value per section and key of `names`, section by section.
QStringList ReadAll(const IniFile& ini, const IniNames& names) {
    QStringList values;
    for (const QString& section : names.sections) {
        for (const QString& key : names.keys) values.append(ini.ReadString(section, key, kMissing));
    }
    return values;
}

// Whether `a` and `b`, read by ReadAll, agree on every section and key for
// which `exempt` is false.
template <typename Exempt>
bool AgreeBut(const QStringList& a, const QStringList& b, const IniNames& names, Exempt exempt) {
    qsizetype at = 0;
    for (const QString& section : names.sections) {
        for (const QString& key : names.keys) {
            if (!exempt(section, key) && a[at] != b[at]) return false;
            ++at;
        }
    }
    return true;
}

void CheckReads(const IniFile& ini, const IniNames& names) {
    for (const QString& section : names.sections) {
        for (const QString& key : names.keys) {
            const QString value = ini.ReadString(section, key, kMissing);
            Require(ini.ReadString(section, key, QString()) == (value == kMissing ? "" : value),
                    "the default comes back for a missing key only");
            if (value == kMissing) continue;
            Require(value.size() <= IniFile::kMaxValueLength, "a value read is not too long");
            CheckValueConversions(value);
        }
    }
}

void CheckBytesKept(const QByteArray& contents, const IniFile& ini) {
    Require(ini.Contents() == contents,
            "a file that nothing changed is written back byte for byte");
}

// A value that the key already reads as leaves every byte alone. Only a
// value that a write keeps whole can tell: one with line breaks or blanks
// around it reads back otherwise, and a long one is cut on reading.
void CheckSameValueKeepsBytes(const IniFile& ini, const IniNames& names) {
    for (const QString& section : names.sections) {
        for (const QString& key : names.keys) {
            const QString value = ini.ReadString(section, key, kMissing);
            if (value == kMissing || value.size() >= IniFile::kMaxValueLength ||
                value.contains(u'\r') || value != value.trimmed())
                continue;
            IniFile changed = ini;
            changed.WriteString(section, key, value);
            Require(changed.Contents() == ini.Contents(),
                    "writing the value a key holds changes no byte");
        }
    }
}

void CheckSaved(const IniFile& ini, const IniNames& names) {
    const IniFile saved = IniFile::FromContents(ini.FileName(), ini.Contents());
    Require(ReadAll(saved, names) == ReadAll(ini, names), "a saved file reads as the one held");
}

// Reading drops the blanks around a value that does not look quoted and
// stops after kMaxValueLength characters; writing turns line breaks into
// blanks. Nothing else may change. A file may hold a lone half of a
// surrogate pair, and it reads back as it stands, so only a value without
// one tells whether the cut fell inside a pair.
void CheckReadsBack(const QString& read, QString value) {
    Require(!value.isValidUtf16() || read.isValidUtf16(),
            "a value read is not cut inside a surrogate pair");
    value.replace(u'\r', u' ').replace(u'\n', u' ');
    const QString trimmed = value.trimmed();
    if (value.size() <= IniFile::kMaxValueLength) {
        Require(read == value || (read == trimmed && value != trimmed),
                "a value written reads back whole, but for blanks around it");
    } else {
        Require(read.size() <= IniFile::kMaxValueLength &&
                    (value.startsWith(read) || trimmed.startsWith(read)),
                "a long value written reads back cut");
    }
}

// A save takes its own changes onto the file as it was read: the result
// reads as what it wrote, and a save that changed nothing changes no byte.
void CheckTaken(const IniFile& read, const IniFile& written, const IniNames& names) {
    IniFile merged = read;
    merged.TakeChanges(read, written, names.sections.mid(0, 1));
    Require(ReadAll(merged, names) == ReadAll(written, names),
            "changes taken onto the file as read read as written");
    IniFile unchanged = written;
    unchanged.TakeChanges(read, read, names.sections.mid(0, 1));
    Require(unchanged.Contents() == written.Contents(),
            "a save that changed nothing changes no byte");
}

void CheckWriteAndErase(const IniFile& ini, const IniNames& names, const QString& section,
                        const QString& key, const QString& value) {
    const QStringList before = ReadAll(ini, names);
    IniFile changed = ini;
    changed.WriteString(section, key, value);
    CheckReadsBack(changed.ReadString(section, key, kMissing), value);
    Require(AgreeBut(before, ReadAll(changed, names), names,
                     [&](const QString& s, const QString& k) {
                         return SameName(s, section) && SameName(k, key);
                     }),
            "writing a key leaves every other key as it was");
    CheckSaved(changed, names);
    CheckTaken(ini, changed, names);

    changed.EraseSection(section);
    const QStringList erased = ReadAll(changed, names);
    Require(AgreeBut(erased, QStringList(erased.size(), kMissing), names,
                     [&](const QString& s, const QString&) { return !SameName(s, section); }),
            "an erased section has no keys");
    Require(AgreeBut(before, erased, names,
                     [&](const QString& s, const QString&) { return SameName(s, section); }),
            "erasing a section leaves the other sections as they were");
    CheckSaved(changed, names);
    CheckTaken(ini, changed, names);
}

// At least one value longer than reading returns, made of the input.
QString LongValue(const QByteArray& contents) {
    QString value = QString::fromUtf8(contents);
    while (value.size() <= IniFile::kMaxValueLength) value += value + u'x';
    return value;
}

std::array<int, 4> NumbersOf(const QByteArray& contents) {
    std::array<int, 4> numbers{};
    std::memcpy(numbers.data(), contents.constData(),
                std::min(sizeof numbers, size_t(contents.size())));
    return numbers;
}

// Whatever numbers the file holds, the windows' places are found without a
// sum out of range and land on a screen.
void CheckPlacement(const IniFile& ini) {
    const QList<QRect> screens{QRect(0, 0, 1024, 768), QRect(1024, -200, 1920, 1080)};
    const WindowPlacement now{ShowState::Normal, 96, QRect(207, 100, 314, 486), QSize(1024, 768)};
    const StoredPlacement stored = ReadPlacement(ini, QStringLiteral("TForm1"), now);
    if (stored.position) {
        const QPoint position = *stored.position;
        Require(std::max(std::abs(position.x()), std::abs(position.y())) <= kMaxStoredPlace,
                "a stored position is bounded");
        const QPoint placed =
            ReachablePosition(QRect(position, now.frame.size()), 30, screens, screens[0]);
        const QRect titleBar(placed, QSize(now.frame.width(), 30));
        Require(std::any_of(screens.begin(), screens.end(),
                            [&](const QRect& screen) { return screen.intersects(titleBar); }),
                "the window's title bar lands on a screen");
    }
    const GridFormState grid = ReadGridFormState(ini);
    if (!grid.bounds) return;
    const QRect bounds = *grid.bounds;
    Require(bounds.width() > 0 && bounds.height() > 0 &&
                std::max({std::abs(bounds.left()), std::abs(bounds.top()), bounds.width(),
                          bounds.height()}) <= kMaxStoredPlace,
            "stored bounds are bounded");
    if (const auto placed = BoundsOnScreens(bounds, screens)) {
        Require(std::any_of(screens.begin(), screens.end(),
                            [&](const QRect& screen) {
                                return screen.contains(placed->center()) &&
                                       screen.width() >= placed->width() &&
                                       screen.height() >= placed->height();
                            }),
                "the grid's window lands on a screen it fits");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray contents(reinterpret_cast<const char*>(data), qsizetype(size));
    const IniFile ini = IniFile::FromContents(QStringLiteral("Velmara.INI"), contents);
    const IniNames names = NamesToTry(contents);
    CheckBytesKept(contents, ini);
    CheckReads(ini, names);
    CheckSameValueKeepsBytes(ini, names);
    CheckSaved(ini, names);
    for (const QString& value : names.values) CheckValueConversions(value);
    CheckWrittenNumbers(NumbersOf(contents));
    CheckPlacement(ini);

    QStringList sections = names.sections;
    sections.removeIf([](const QString& name) { return !IsWritableSection(name); });
    QStringList keys = names.keys;
    keys.removeIf([](const QString& name) { return !IsWritableKey(name); });
    const QStringList values = names.values + QStringList{LongValue(contents)};
    for (qsizetype i = 0; i < kWrites; ++i) {
        CheckWriteAndErase(ini, names, sections[i % sections.size()], keys[i % keys.size()],
                           values[i % values.size()]);
    }
    return 0;
}
