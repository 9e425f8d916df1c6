#pragma once

#include <QString>
#include <optional>

class IniFile;

// Whether a window of its own was open when the settings were last saved,
// key Open in the window's own section. A file without it reads as closed.
bool ReadViewOpen(const IniFile& file, const QString& section);
// `open` is none while the window has not been opened in this run. Writes
// nothing then unless the file already has the key: a user who never opened
// the window finds the file as before. True when it wrote.
bool WriteViewOpen(IniFile& file, const QString& section, std::optional<bool> open);
