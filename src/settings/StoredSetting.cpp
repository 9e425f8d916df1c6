#include "settings/StoredSetting.h"

#include "settings/SettingsValues.h"

namespace {

QLatin1String PropertyName(StoredKind kind) {
    switch (kind) {
        case StoredKind::Checked:
            return QLatin1String("Checked");
        case StoredKind::Text:
            return QLatin1String("Text");
        case StoredKind::Caption:
            return QLatin1String("Caption");
        case StoredKind::Step:
        case StoredKind::WholeNumber:
            return QLatin1String("Value");
        case StoredKind::HistoryList:
            break;
    }
    return QLatin1String("HistoryList");
}

}  // namespace

QString StoredSetting::Key() const {
    return QLatin1String(control) + u'_' + PropertyName(kind);
}

std::optional<int32_t> StoredNumber(const StoredSetting& setting, const QString& text) {
    if (setting.kind == StoredKind::Step)
        return StepFromText(text, setting.minimum, setting.maximum);
    return NBytesFromText(text, setting.minimum, setting.maximum);
}
