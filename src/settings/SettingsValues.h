#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

// The text forms of the stored settings' values. Whole numbers are written
// with QString::number; the values read come from IniFile::ReadString, blanks
// around them already removed.

// Check boxes: "True" or "False".
QString BoolText(bool checked);
// "True" or "False" in any mix of ASCII case; other text leaves the box as it
// is.
std::optional<bool> BoolFromText(const QString& text);

// The delay between bytes: a number with "." as decimal point, an exponent
// allowed, rounded half to even and limited to the field's range; other text
// leaves the field as it is.
std::optional<int> StepFromText(const QString& text, int minimum, int maximum);

// The bytes in a cycle: text that is not a whole number counts as 0, and the
// field's range limits the value.
int NBytesFromText(const QString& text, int minimum, int maximum);

// The size of the history list; anything but a positive whole number leaves
// the list as it is.
std::optional<int> HistoryCountFromText(const QString& text);
// How many names a history list of `count` reads: no more than its section's
// keys Item0, Item1, ... reach, any case of "Item" taken, so that a huge
// Count reads what is there.
int HistoryLength(int count, const QStringList& keys);

// The first four words of the text, separated by blanks or commas, as whole
// numbers; a missing or unreadable one takes the default of its place.
std::array<int, 4> ReadFourInts(const QString& text, std::array<int, 4> defaults);
// "1,2,3,4".
QString FourIntsText(const std::array<int, 4>& values);
