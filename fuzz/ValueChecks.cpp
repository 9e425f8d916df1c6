/*
 * Holds the settings conversions against a second reading of the same text and ends the process
 * through Require at the first disagreement. CheckValueConversions tries each conversion on one
 * text; CheckWrittenNumbers starts from numbers, writes them as text and expects them back,
 * limited to the field's range where there is one. The checks share no state, so their order only
 * decides which broken invariant is named first.
 */
#include "ValueChecks.h"

#include <QStringList>
#include <algorithm>

#include "ReferenceNumbers.h"
#include "Require.h"
#include "settings/SettingsValues.h"

namespace {

constexpr int kStepMinimum = 1;
constexpr int kStepMaximum = 10'000'000;
constexpr int kNBytesMinimum = 1;
constexpr int kNBytesMaximum = 99;

std::optional<int32_t> WholeNumber(const QString& text) {
    return ReferenceWholeNumber(text.toStdString());
}

// The check boxes' texts are English words; their case is plain ASCII.
bool SameWord(const QString& text, std::string_view word) {
    if (text.size() != qsizetype(word.size())) return false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        const char16_t lower = c >= u'A' && c <= u'Z' ? char16_t(c - u'A' + u'a') : c;
        if (lower != char16_t(word[size_t(i)])) return false;
    }
    return true;
}

// Digits with at most one point among or after them, an optional sign
// before and an optional exponent after.
bool IsDecimalNumber(QStringView text) {
    // This index moves past each part as it is taken. For -1.5e3 that is the sign, 1, the point
    // and 5, then e and 3; a lone point leaves both whole and fraction false.
    qsizetype at = 0;
    const auto take = [&](QStringView any) {
        const bool found = at < text.size() && any.contains(text[at]);
        if (found) ++at;
        return found;
    };
    const auto takeDigits = [&] {
        const qsizetype from = at;
        while (at < text.size() && text[at] >= u'0' && text[at] <= u'9') ++at;
        return at > from;
    };
    take(u"+-");
    const bool whole = takeDigits();
    const bool fraction = take(u".") && takeDigits();
    if (!whole && !fraction) return false;
    if (take(u"eE")) {
        take(u"+-");
        if (!takeDigits()) return false;
    }
    // Anything left over, as in 12x, makes it no number.
    return at == text.size();
}

void CheckBool(const QString& text) {
    const bool isTrue = SameWord(text, "true");
    const bool isFalse = SameWord(text, "false");
    const auto value = BoolFromText(text);
    Require(value.has_value() == (isTrue || isFalse),
            "a check box takes True and False in any case, and nothing else");
    // A value that got past the check above comes from one of the two words, so isTrue alone gives
    // the answer.
    Require(!value || *value == isTrue, "a check box tells True from False");
}

void CheckStep(const QString& text) {
    const auto step = StepFromText(text, kStepMinimum, kStepMaximum);
    Require(!step || (*step >= kStepMinimum && *step <= kStepMaximum),
            "the step lies within its field's range");
    Require(!step || IsDecimalNumber(text.trimmed()), "the step comes from a decimal number only");
    // The reference reads $10 as 16, but the check above lets no step come from it, so comparing
    // the two would fail.
    if (text.contains(u'$')) return;
    if (const auto whole = WholeNumber(text)) {
        // An absent step fails here too. 0 is expected as 1, and 20000000 as 10000000.
        Require(step == std::clamp(*whole, kStepMinimum, kStepMaximum),
                "the step takes a whole number, limited to its range");
    }
}

void CheckNBytes(const QString& text) {
    // Unreadable text counts as 0 and so gives 1; 250 gives 99.
    Require(NBytesFromText(text, kNBytesMinimum, kNBytesMaximum) ==
                std::clamp(WholeNumber(text).value_or(0), kNBytesMinimum, kNBytesMaximum),
            "the byte count is the whole number, or 0, limited to 1..99");
}

void CheckHistoryCount(const QString& text) {
    const auto whole = WholeNumber(text);
    // 0 and -3 are whole numbers, but no count is expected from them.
    const auto expected = whole && *whole > 0 ? whole : std::nullopt;
    Require(HistoryCountFromText(text) == expected,
            "the history list's size is a positive whole number or nothing");
}

QStringList WordsOf(const QString& text) {
    QStringList words(1);
    for (const QChar c : text) {
        if (c != u' ' && c != u',') {
            words.back() += c;
        } else if (!words.back().isEmpty()) {
            // A separator ends a word only if the word has characters, so runs of blanks and
            // commas yield no empty words: "1,, 2" gives 1 and 2.
            words.append(QString());
        }
    }
    if (words.back().isEmpty()) words.removeLast();
    return words;
}

void CheckFourInts(const QString& text) {
    // Four different defaults, so that one put in the wrong place is noticed: "5 x" must give 5,
    // -2, -3, -4. Words after the fourth are not looked at.
    constexpr std::array defaults{-1, -2, -3, -4};
    const auto values = ReadFourInts(text, defaults);
    const QStringList words = WordsOf(text);
    for (qsizetype i = 0; i < qsizetype(values.size()); ++i) {
        const auto word = i < words.size() ? WholeNumber(words[i]) : std::nullopt;
        Require(values[size_t(i)] == word.value_or(defaults[size_t(i)]),
                "each of four numbers is its word's whole number or its default");
    }
}

}  // namespace

void CheckValueConversions(const QString& text) {
    CheckBool(text);
    CheckStep(text);
    CheckNBytes(text);
    CheckHistoryCount(text);
    CheckFourInts(text);
}

void CheckWrittenNumbers(const std::array<int, 4>& numbers) {
    // The defaults are zeros here, so a number other than 0 must really have been read.
    Require(ReadFourInts(FourIntsText(numbers), {}) == numbers,
            "four numbers read back as written");
    for (const int number : numbers) {
        const QString text = QString::number(number);
        // Numbers outside the range come back as its nearest limit: -5 as 1.
        Require(StepFromText(text, kStepMinimum, kStepMaximum) ==
                    std::clamp(number, kStepMinimum, kStepMaximum),
                "a step written reads back");
        Require(NBytesFromText(text, kNBytesMinimum, kNBytesMaximum) ==
                    std::clamp(number, kNBytesMinimum, kNBytesMaximum),
                "a byte count written reads back");
    }
}
