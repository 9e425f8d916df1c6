#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <span>
#include <variant>
#include <vector>

#include "settings/InstrumentSettings.h"
#include "settings/StoredSetting.h"

class HandlerErrors;
class QWidget;

// How a stored value reads as the settings file's text and how a text read
// back applies to it: a control's property through the control, so that a
// change runs the same handlers as a change by the user, or a field of the
// window's value.
struct StoredText {
    std::function<QString()> value;
    // Text that does not convert leaves the value as it is; a value equal
    // to the current one changes nothing.
    std::function<void(const QString&)> apply;
};

// A list kept in a section of its own.
struct StoredList {
    std::function<QStringList()> value;
    std::function<void(const QStringList&)> apply;
};

// One stored property, under `key` in `section`; a list fills the section
// "Section.Key".
struct StoredProp {
    QString section;
    QString key;
    std::variant<StoredText, StoredList> access;
};

// The setting's property of its control, found by name among the form's
// descendants; a text read back applies as the program's change of the
// control, through `handlerErrors`.
StoredProp StoredPropOf(const QWidget& form, HandlerErrors& handlerErrors,
                        const StoredSetting& setting);
// The instrument's settings through their value, `value`: a text read back
// that changes it hands `take` the value with the text taken in, and the
// controls show what the value then is. The other settings through their
// controls, each as StoredPropOf binds it.
std::vector<StoredProp> StoredPropsOf(const QWidget& form, HandlerErrors& handlerErrors,
                                      std::span<const StoredSetting> settings,
                                      const InstrumentSettings& value,
                                      std::function<void(InstrumentSettings)> take);
