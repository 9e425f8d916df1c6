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

StoredText CheckedAccess(QCheckBox* box) {
    return {[box] { return BoolText(box->isChecked()); },
            [box](const QString& text) {
                if (const auto checked = BoolFromText(text))
                    ChangeControl([&] { box->setChecked(*checked); });
            }};
}

StoredText CaptionAccess(QLabel* label) {
    return {[label] { return label->text(); },
            [label](const QString& text) { label->setText(text); }};
}

StoredText TextAccess(QLineEdit* edit) {
    return {[edit] { return edit->text(); },
            [edit](const QString& text) { ChangeControl([&] { edit->setText(text); }); }};
}

StoredText NumberAccess(QSpinBox* spin, const StoredSetting& setting) {
    return {[spin] { return QString::number(spin->value()); },
            [spin, setting](const QString& text) {
                if (const auto value = StoredNumber(setting, text))
                    ChangeControl([&] { spin->setValue(*value); });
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

std::variant<StoredText, StoredList> AccessOf(const QWidget& form, const StoredSetting& setting) {
    switch (setting.kind) {
        case StoredKind::Checked:
            return CheckedAccess(ControlOf<QCheckBox>(form, setting));
        case StoredKind::Text:
            return TextAccess(ControlOf<QLineEdit>(form, setting));
        case StoredKind::Caption:
            return CaptionAccess(ControlOf<QLabel>(form, setting));
        case StoredKind::Step:
        case StoredKind::WholeNumber:
            return NumberAccess(ControlOf<QSpinBox>(form, setting), setting);
        case StoredKind::HistoryList:
            break;
    }
    return HistoryAccess(ControlOf<TFilenameEdit>(form, setting));
}

}  // namespace

StoredProp StoredPropOf(const QWidget& form, const StoredSetting& setting) {
    return {setting.Section(), setting.Key(), AccessOf(form, setting)};
}

std::vector<StoredProp> StoredPropsOf(const QWidget& form, std::span<const StoredSetting> settings,
                                      const InstrumentSettings& value,
                                      std::function<void(InstrumentSettings)> take) {
    std::vector<StoredProp> props;
    props.reserve(settings.size());
    for (const StoredSetting& setting : settings) {
        if (StoredTextOf(value, setting))
            props.push_back({setting.Section(), setting.Key(), ValueAccess(value, setting, take)});
        else
            props.push_back(StoredPropOf(form, setting));
    }
    return props;
}
