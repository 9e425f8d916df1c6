#pragma once

#include <QString>

// The settings file: named after the executable, in the user's configuration
// folder. Needs the application object; creates nothing, so that a run that
// only reads the settings leaves the folder as it found it.
QString SettingsFilePath();
