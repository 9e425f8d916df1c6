#pragma once

#include <QString>
#include <cstdint>

#include "settings/DesignValues.h"

// The window's stored values that a play from the command line takes, read
// from its settings file as the window reads them; a missing file, key or
// unreadable value leaves the window's design default. The file is only read.
struct StoredPlaySettings {
    QString portText = QString::fromLatin1(kDesignPortText);
    bool busy = false;
    bool ack = false;
    QString speedText = QString::fromLatin1(kUncalibratedSpeed);
    int32_t stepUs = kDesignStepUs;
    int32_t bytesPerCycle = kDesignBytesPerCycle;
};

StoredPlaySettings ReadStoredPlaySettings(const QString& settingsFile);
