#pragma once

#include <QString>

#include "record/PortRecording.h"

// Writes the record's dump to `name` as the byte file is saved (a new file
// that takes the old one's place). What went wrong, for the user; empty when
// the dump was written whole.
QString SaveRecordFile(const PortRecord& record, const QString& name);
