#pragma once

#include <QString>
#include <array>

// Invariants of the conversions between the stored settings' texts and the
// controls' values.

// `text` as read from the settings file.
void CheckValueConversions(const QString& text);

// Values written by the program, read back.
void CheckWrittenNumbers(const std::array<int, 4>& numbers);
