#include "app/settings/StoredProps.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

#include "app/HandlerErrors.h"
#include "app/controls/FileNameEdit.h"
#include "settings/SettingsValues.h"

namespace {

QString NameOf(const QWidget* control, const char* property) {
    return control->objectName() + u'.' + QLatin1String(property);
}

StoredProp SpinValueProp(QSpinBox* spin, std::function<std::optional<int>(const QString&)> read) {
    return {NameOf(spin, "Value"),
            StoredText{[spin] { return QString::number(spin->value()); },
                       [spin, read](const QString& text) {
                           if (const auto value = read(text))
                               ChangeControl([&] { spin->setValue(*value); });
                       }}};
}

}  // namespace

StoredProp CheckedProp(QCheckBox* box) {
    return {NameOf(box, "Checked"),
            StoredText{[box] { return BoolText(box->isChecked()); },
                       [box](const QString& text) {
                           if (const auto checked = BoolFromText(text))
                               ChangeControl([&] { box->setChecked(*checked); });
                       }}};
}

StoredProp CaptionProp(QLabel* label) {
    return {NameOf(label, "Caption"),
            StoredText{[label] { return label->text(); },
                       [label](const QString& text) { label->setText(text); }}};
}

StoredProp TextProp(QLineEdit* edit) {
    return {NameOf(edit, "Text"), StoredText{[edit] { return edit->text(); },
                                             [edit](const QString& text) {
                                                 ChangeControl([&] { edit->setText(text); });
                                             }}};
}

StoredProp IntegerValueProp(QSpinBox* spin) {
    return SpinValueProp(spin, [spin](const QString& text) -> std::optional<int> {
        return NBytesFromText(text, spin->minimum(), spin->maximum());
    });
}

StoredProp NumericValueProp(QSpinBox* spin) {
    return SpinValueProp(spin, [spin](const QString& text) {
        return StepFromText(text, spin->minimum(), spin->maximum());
    });
}

StoredProp HistoryListProp(TFilenameEdit* edit) {
    return {NameOf(edit, "HistoryList"),
            StoredList{[edit] { return edit->HistoryList; },
                       [edit](const QStringList& names) { edit->HistoryList = names; }}};
}
