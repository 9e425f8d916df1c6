#include "settings/DeviceFormSettings.h"

#include "settings/IniFile.h"
#include "settings/SettingsValues.h"

namespace {
const QString kSection = QStringLiteral("TDeviceForm");
const QString kOpen = QStringLiteral("Open");
}  // namespace

bool ReadDeviceFormOpen(const IniFile& file) {
    return BoolFromText(file.ReadString(kSection, kOpen, QString())).value_or(false);
}

void WriteDeviceFormOpen(IniFile& file, std::optional<bool> open) {
    if (!open.has_value() && !file.Keys(kSection).contains(kOpen, Qt::CaseInsensitive)) return;
    file.WriteString(kSection, kOpen, BoolText(open.value_or(false)));
}
