#include "settings/StoredSetting.h"

#include "settings/IniFile.h"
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

QString ReadString(const IniFile& file, const StoredSetting& setting, const QString& current) {
    return file.ReadString(setting.Section(), setting.Key(), current);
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

bool ReadChecked(const IniFile& file, const StoredSetting& setting) {
    const bool design = std::get<bool>(setting.design);
    return BoolFromText(ReadString(file, setting, BoolText(design))).value_or(design);
}

QString ReadText(const IniFile& file, const StoredSetting& setting) {
    return ReadString(file, setting, QString::fromUtf8(std::get<const char*>(setting.design)));
}

int32_t ReadNumber(const IniFile& file, const StoredSetting& setting) {
    const int32_t design = std::get<int32_t>(setting.design);
    return StoredNumber(setting, ReadString(file, setting, QString::number(design)))
        .value_or(design);
}
