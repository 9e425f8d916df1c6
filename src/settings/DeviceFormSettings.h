#pragma once

#include <optional>

class IniFile;

// Whether the device view was open when the settings were last saved, in a
// section of its own. A file without it reads as closed.
bool ReadDeviceFormOpen(const IniFile& file);
// `open` is none while the view has not been opened in this run. Writes
// nothing then unless the file already has the key: a user who never opened
// the view finds the file as before.
void WriteDeviceFormOpen(IniFile& file, std::optional<bool> open);
