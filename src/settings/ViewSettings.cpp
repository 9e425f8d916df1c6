#include "settings/ViewSettings.h"

#include "settings/IniFile.h"
#include "settings/SettingsValues.h"

namespace {
const QString kOpen = QStringLiteral("Open");
}  // namespace

bool ReadViewOpen(const IniFile& file, const QString& section) {
    return BoolFromText(file.ReadString(section, kOpen, QString())).value_or(false);
}

bool WriteViewOpen(IniFile& file, const QString& section, std::optional<bool> open) {
    if (!open.has_value() && !file.Keys(section).contains(kOpen, Qt::CaseInsensitive)) return false;
    file.WriteString(section, kOpen, BoolText(open.value_or(false)));
    return true;
}
