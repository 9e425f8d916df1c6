#include "headless/StoredPlaySettings.h"

#include "settings/IniFile.h"
#include "settings/MainFormSettings.h"

StoredPlaySettings ReadStoredPlaySettings(const QString& settingsFile) {
    const IniFile file(settingsFile);
    using namespace MainFormSettings;
    return {.portText = ReadText(file, kPort),
            .busy = ReadChecked(file, kBusy),
            .ack = ReadChecked(file, kAck),
            .speedText = ReadText(file, kSpeed),
            .stepUs = ReadNumber(file, kStep)};
}
