#pragma once

#include <QString>

// Whether the device view was open when the settings were last saved, in a
// section of its own. A file without it reads as closed.
bool ReadDeviceFormOpen(const QString& fileName);
// Writes nothing while the file has no section and the view is closed: a
// user who never opened the view finds the file as before. Throws
// std::runtime_error("Unable to write to ...") as IniFile::Save does.
void SaveDeviceFormOpen(const QString& fileName, bool open);
