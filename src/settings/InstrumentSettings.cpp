#include "settings/InstrumentSettings.h"

#include <array>
#include <cstring>
#include <variant>

#include "settings/IniFile.h"
#include "settings/MainFormSettings.h"
#include "settings/SettingsValues.h"

namespace {

using Member = std::variant<bool InstrumentSettings::*, int32_t InstrumentSettings::*,
                            QString InstrumentSettings::*>;

// The one key table's entries that belong to the value, each with its field.
struct Field {
    const StoredSetting& setting;
    Member member;
};

const std::array kFields{
    Field{MainFormSettings::kAck, &InstrumentSettings::ack},
    Field{MainFormSettings::kBusy, &InstrumentSettings::busy},
    Field{MainFormSettings::kSpeed, &InstrumentSettings::speed},
    Field{MainFormSettings::kStep, &InstrumentSettings::stepUs},
    Field{MainFormSettings::kNBytes, &InstrumentSettings::cycleLength},
    Field{MainFormSettings::kPort, &InstrumentSettings::portText},
};

const Field* FieldOf(const StoredSetting& setting) {
    for (const Field& field : kFields) {
        if (std::strcmp(field.setting.section, setting.section) == 0 &&
            std::strcmp(field.setting.control, setting.control) == 0)
            return &field;
    }
    return nullptr;
}

QString TextOf(bool checked) {
    return BoolText(checked);
}
QString TextOf(int32_t number) {
    return QString::number(number);
}
QString TextOf(const QString& text) {
    return text;
}

std::optional<bool> FromText(bool, const StoredSetting&, const QString& text) {
    return BoolFromText(text);
}
std::optional<int32_t> FromText(int32_t, const StoredSetting& setting, const QString& text) {
    return StoredNumber(setting, text);
}
std::optional<QString> FromText(const QString&, const StoredSetting&, const QString& text) {
    return text;
}

}  // namespace

std::optional<QString> StoredTextOf(const InstrumentSettings& settings,
                                    const StoredSetting& setting) {
    const Field* field = FieldOf(setting);
    if (!field) return std::nullopt;
    return std::visit([&](auto member) { return TextOf(settings.*member); }, field->member);
}

bool TakeStoredText(InstrumentSettings& settings, const StoredSetting& setting,
                    const QString& text) {
    const Field* field = FieldOf(setting);
    if (!field) return false;
    std::visit(
        [&](auto member) {
            if (auto value = FromText(settings.*member, setting, text))
                settings.*member = std::move(*value);
        },
        field->member);
    return true;
}

InstrumentSettings ReadInstrumentSettings(const IniFile& file, InstrumentSettings settings) {
    for (const Field& field : kFields) {
        const StoredSetting& setting = field.setting;
        TakeStoredText(
            settings, setting,
            file.ReadString(setting.Section(), setting.Key(), *StoredTextOf(settings, setting)));
    }
    return settings;
}
