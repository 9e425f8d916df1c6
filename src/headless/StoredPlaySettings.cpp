#include "headless/StoredPlaySettings.h"

#include "settings/IniFile.h"
#include "settings/SettingsValues.h"

namespace {
// The window's class, whose section holds its values.
const QString kSection = QStringLiteral("TForm1");
}  // namespace

StoredPlaySettings ReadStoredPlaySettings(const QString& settingsFile) {
    const IniFile file(settingsFile);
    StoredPlaySettings stored;
    const auto read = [&file](const char* key, const QString& current) {
        return file.ReadString(kSection, QString::fromLatin1(key), current);
    };
    const auto readBool = [&read](const char* key, bool current) {
        return BoolFromText(read(key, BoolText(current))).value_or(current);
    };
    stored.portText = read("Port_Text", stored.portText);
    stored.busy = readBool("Busy_Checked", stored.busy);
    stored.ack = readBool("Ack_Checked", stored.ack);
    stored.speedText = read("Speed_Caption", stored.speedText);
    stored.stepUs =
        StepFromText(read("Step_Value", QString::number(stored.stepUs)), kMinStepUs, kMaxStepUs)
            .value_or(stored.stepUs);
    stored.bytesPerCycle =
        NBytesFromText(read("NBytes_Value", QString::number(stored.bytesPerCycle)),
                       kMinBytesPerCycle, kMaxBytesPerCycle);
    return stored;
}
