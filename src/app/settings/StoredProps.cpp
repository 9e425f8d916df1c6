#include "app/settings/StoredProps.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

#include "app/FindControl.h"
#include "app/HandlerErrors.h"
#include "app/controls/FileNameEdit.h"
#include "settings/SettingsValues.h"

namespace {

StoredText CheckedAccess(HandlerErrors& handlerErrors, QCheckBox* box) {
    return {[box] { return BoolText(box->isChecked()); },
            [&handlerErrors, box](const QString& text) {
                if (const auto checked = BoolFromText(text))
                    handlerErrors.ChangeControl([&] { box->setChecked(*checked); });
            }};
}

StoredText CaptionAccess(QLabel* label) {
    return {[label] { return label->text(); },
            [label](const QString& text) { label->setText(text); }};
}

StoredText TextAccess(HandlerErrors& handlerErrors, QLineEdit* edit) {
    return {[edit] { return edit->text(); },
            [&handlerErrors, edit](const QString& text) {
                handlerErrors.ChangeControl([&] { edit->setText(text); });
            }};
}

StoredText NumberAccess(HandlerErrors& handlerErrors, QSpinBox* spin,
                        const StoredSetting& setting) {
    return {[spin] { return QString::number(spin->value()); },
            [&handlerErrors, spin, setting](const QString& text) {
                if (const auto value = StoredNumber(setting, text))
                    handlerErrors.ChangeControl([&] { spin->setValue(*value); });
            }};
}

StoredList HistoryAccess(TFilenameEdit* edit) {
    return {[edit] { return edit->HistoryList; },
            [edit](const QStringList& names) { edit->HistoryList = names; }};
}

StoredText ValueAccess(const InstrumentSettings& value, const StoredSetting& setting,
                       const std::function<void(InstrumentSettings)>& take) {
    return {[&value, setting] { return *StoredTextOf(value, setting); },
            [&value, setting, take](const QString& text) {
                InstrumentSettings next = value;
                TakeStoredText(next, setting, text);
                if (next != value) take(std::move(next));
            }};
}

template <class Control>
Control* ControlOf(const QWidget& form, const StoredSetting& setting) {
    return FindControl<Control>(form, QString::fromLatin1(setting.control));
}

std::variant<StoredText, StoredList> AccessOf(const QWidget& form, HandlerErrors& handlerErrors,
                                              const StoredSetting& setting) {
    switch (setting.kind) {
        case StoredKind::Checked:
            return CheckedAccess(handlerErrors, ControlOf<QCheckBox>(form, setting));
        case StoredKind::Text:
            return TextAccess(handlerErrors, ControlOf<QLineEdit>(form, setting));
        case StoredKind::Caption:
            return CaptionAccess(ControlOf<QLabel>(form, setting));
        case StoredKind::Step:
        case StoredKind::WholeNumber:
            return NumberAccess(handlerErrors, ControlOf<QSpinBox>(form, setting), setting);
        case StoredKind::HistoryList:
            break;
    }
    return HistoryAccess(ControlOf<TFilenameEdit>(form, setting));
}

}  // namespace

StoredProp StoredPropOf(const QWidget& form, HandlerErrors& handlerErrors,
                        const StoredSetting& setting) {
    return {setting.Section(), setting.Key(), AccessOf(form, handlerErrors, setting)};
}

std::vector<StoredProp> StoredPropsOf(const QWidget& form, HandlerErrors& handlerErrors,
                                      std::span<const StoredSetting> settings,
                                      const InstrumentSettings& value,
                                      std::function<void(InstrumentSettings)> take) {
    std::vector<StoredProp> props;
    props.reserve(settings.size());
    for (const StoredSetting& setting : settings) {
        if (StoredTextOf(value, setting))
            props.push_back({setting.Section(), setting.Key(), ValueAccess(value, setting, take)});
        else
            props.push_back(StoredPropOf(form, handlerErrors, setting));
    }
    return props;
}
