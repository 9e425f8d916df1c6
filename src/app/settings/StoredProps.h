#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <variant>

class QCheckBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class TFilenameEdit;

// One stored property of a control, named "Component.Property": how its
// value reads as the settings file's text and how a text read back applies
// to the control, through the control, so that a change runs the same
// handlers as a change by the user.
struct StoredText {
    std::function<QString()> value;
    // Text that does not convert leaves the control as it is; a value equal
    // to the current one changes nothing.
    std::function<void(const QString&)> apply;
};

// A list kept in a section of its own.
struct StoredList {
    std::function<QStringList()> value;
    std::function<void(const QStringList&)> apply;
};

struct StoredProp {
    QString name;
    std::variant<StoredText, StoredList> access;
};

StoredProp CheckedProp(QCheckBox* box);
StoredProp CaptionProp(QLabel* label);
StoredProp TextProp(QLineEdit* edit);
// A whole-number spin field: text that is not a whole number counts as 0.
StoredProp IntegerValueProp(QSpinBox* spin);
// A numeric spin field that shows whole numbers: a decimal number read back
// is rounded; other text leaves it as it is.
StoredProp NumericValueProp(QSpinBox* spin);
StoredProp HistoryListProp(TFilenameEdit* edit);
