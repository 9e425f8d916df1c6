#pragma once

#include <QString>
#include <cstdint>

// The ranges of the window's delay and cycle-length fields.
inline constexpr int32_t kMinStepUs = 1;
inline constexpr int32_t kMaxStepUs = 10'000'000;
inline constexpr int32_t kMinBytesPerCycle = 1;
inline constexpr int32_t kMaxBytesPerCycle = 99;

// The design text of the window's speed: a start that reads it measures.
inline const QString kUncalibratedSpeed = QStringLiteral("1000");

// The window's stored values that a play from the command line takes, read
// from its settings file as the window reads them; a missing file, key or
// unreadable value leaves the window's design default. The file is only read.
struct StoredPlaySettings {
    QString portText = QStringLiteral("378");
    bool busy = false;
    bool ack = false;
    QString speedText = kUncalibratedSpeed;
    int32_t stepUs = 1000;
    int32_t bytesPerCycle = 1;
};

StoredPlaySettings ReadStoredPlaySettings(const QString& settingsFile);
