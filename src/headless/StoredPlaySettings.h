#pragma once

#include <QString>
#include <cstdint>

#include "settings/DesignValues.h"

// The window's stored values that a play from the command line takes, read
// from its settings file as a window just built reads them: a missing file,
// key or unreadable value gives the window's design value. The file is only
// read. The bytes in a cycle are not among them: the window stores those
// for the sequence it had loaded, and a play takes its file whole.
struct StoredPlaySettings {
    QString portText;
    bool busy;
    bool ack;
    // kUncalibratedSpeed while no calibration has been stored.
    QString speedText;
    int32_t stepUs;
};

StoredPlaySettings ReadStoredPlaySettings(const QString& settingsFile);
