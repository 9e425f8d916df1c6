#pragma once

#include <QString>
#include <cstdint>
#include <optional>

// What holds a stored value and how it reads as the settings file's text.
enum class StoredKind {
    Checked,      // a check box: "True" or "False"
    Text,         // an edit's text, as it is
    Caption,      // a label's text, as it is
    Step,         // a numeric field that shows whole numbers, as StepFromText reads it
    WholeNumber,  // a whole-number field, as NBytesFromText reads it
    HistoryList,  // a file name edit's history, in a section of its own
};

// One stored value of a window: its control's property under the key
// "Control_Property" in `section`; a list fills the section
// "Section.Control_Property" instead.
struct StoredSetting {
    const char* section;
    const char* control;  // the control's object name
    StoredKind kind;
    // The field's range, for the numbers.
    int32_t minimum = 0;
    int32_t maximum = 0;

    QString Section() const { return QString::fromLatin1(section); }
    QString Key() const;
};

// The number a text read from the file gives a Step or WholeNumber setting;
// none leaves the field as it is.
std::optional<int32_t> StoredNumber(const StoredSetting& setting, const QString& text);
