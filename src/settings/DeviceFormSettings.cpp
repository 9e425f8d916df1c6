#include "settings/DeviceFormSettings.h"

#include "settings/ViewSettings.h"

namespace {
const QString kSection = QStringLiteral("TDeviceForm");
}  // namespace

bool ReadDeviceFormOpen(const IniFile& file) {
    return ReadViewOpen(file, kSection);
}

void WriteDeviceFormOpen(IniFile& file, std::optional<bool> open) {
    WriteViewOpen(file, kSection, open);
}
