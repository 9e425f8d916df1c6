#pragma once

class IniFile;

// Whether the device view was open when the settings were last saved, in a
// section of its own. A file without it reads as closed.
bool ReadDeviceFormOpen(const IniFile& file);
// Writes nothing while the file has no such section and the view is closed:
// a user who never opened the view finds the file as before.
void WriteDeviceFormOpen(IniFile& file, bool open);
