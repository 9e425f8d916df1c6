/*
 * Stores the device view's open flag under one key, through an IniFile built anew in each call.
 */
#include "app/DeviceFormSettings.h"

#include "app/IniFile.h"
#include "app/SettingsValues.h"

namespace {
const QString kSection = QStringLiteral("TDeviceForm");
const QString kOpen = QStringLiteral("Open");
}  // namespace

bool ReadDeviceFormOpen(const QString& fileName) {
    // Text that is no boolean also reads as closed.
    return BoolFromText(IniFile(fileName).ReadString(kSection, kOpen, QString())).value_or(false);
}

void SaveDeviceFormOpen(const QString& fileName, bool open) {
    IniFile file(fileName);
    if (!open && !file.Keys(kSection).contains(kOpen, Qt::CaseInsensitive)) return;
    file.WriteString(kSection, kOpen, BoolText(open));
    file.Save();
}
