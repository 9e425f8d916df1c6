/*
 * Converts stored settings between their text and their values. Where the text does not fit, the
 * functions that return an optional leave the choice to the caller, while NBytesFromText and
 * ReadFourInts put a value in its place. Whole numbers are read through WholeNumberFromText, so
 * the "$" hexadecimal form is accepted for them as well.
 */
#include "settings/SettingsValues.h"

#include <QLocale>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <cmath>

#include "settings/IniLine.h"
#include "settings/NumberText.h"

namespace {

// In UTF-8 the digits of other scripts are bytes outside '0' to '9', so they are refused.
std::optional<int> WholeNumber(const QString& text) {
    return WholeNumberFromText(text.toStdString());
}

}  // namespace

QString BoolText(bool checked) {
    return checked ? QStringLiteral("True") : QStringLiteral("False");
}

std::optional<bool> BoolFromText(const QString& text) {
    // Delphi compares the names in ASCII case only; Unicode case folding
    // would also take the long s "ſ" for an "s".
    const auto ascii = [](QChar c) { return c.unicode() < 0x80; };
    if (!std::all_of(text.begin(), text.end(), ascii)) return std::nullopt;
    for (const bool value : {true, false}) {
        if (text.compare(BoolText(value), Qt::CaseInsensitive) == 0) return value;
    }
    return std::nullopt;
}

std::optional<int> StepFromText(const QString& text, int minimum, int maximum) {
    QLocale format = QLocale::c();
    // Without this option "1,000" would be read as 1000.
    format.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double number = format.toDouble(text, &ok);
    if (!ok || !std::isfinite(number)) return std::nullopt;
    // nearbyint rounds half to even in the default rounding mode, as Delphi's
    // Round does.
    return int(std::clamp(std::nearbyint(number), double(minimum), double(maximum)));
}

int NBytesFromText(const QString& text, int minimum, int maximum) {
    // Empty text counts as 0 too, and so gives `minimum` when the range starts above 0.
    return std::clamp(WholeNumber(text).value_or(0), minimum, maximum);
}

std::optional<int> HistoryCountFromText(const QString& text) {
    const auto count = WholeNumber(text);
    if (count && *count > 0) return count;
    return std::nullopt;
}

int HistoryLength(int count, const QStringList& keys) {
    static const QString kItem = QStringLiteral("item");
    // With a count of 5, the keys item0, ITEM2 and Item01 give 3: index 2 is the highest, the gap
    // at 1 does not matter, and "01" is not how 1 is written.
    int length = 0;
    for (const QString& key : keys) {
        const QString name = NameKey(key);
        if (!name.startsWith(kItem)) continue;
        // Only the digits that "Item%d" writes name the key that is read.
        const QString digits = name.sliced(kItem.size());
        bool ok = false;
        const int index = digits.toInt(&ok);
        if (ok && index >= 0 && index < count && QString::number(index) == digits)
            length = std::max(length, index + 1);
    }
    return length;
}

std::array<int, 4> ReadFourInts(const QString& text, std::array<int, 4> defaults) {
    static const QRegularExpression separators(QStringLiteral("[ ,]+"));
    const QStringList words = text.split(separators, Qt::SkipEmptyParts);
    std::array<int, 4> values = defaults;
    for (qsizetype i = 0; i < qsizetype(values.size()) && i < words.size(); ++i) {
        // With defaults 1,2,3,4 the text "10,x,30" gives 10,2,30,4, for an unreadable word uses up
        // its place. "10,,30" gives 10,30,3,4, for empty words are dropped.
        if (const auto value = WholeNumber(words[i])) values[i] = *value;
    }
    return values;
}

QString FourIntsText(const std::array<int, 4>& values) {
    return QStringLiteral("%1,%2,%3,%4")
        .arg(values[0])
        .arg(values[1])
        .arg(values[2])
        .arg(values[3]);
}
