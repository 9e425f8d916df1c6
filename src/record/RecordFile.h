#pragma once

#include <QByteArray>

#include "record/PortRecording.h"
#include "util/ReplaceFile.h"

// Writes the record's dump to the file of the bytes `name` as the byte file
// is saved (a new file that takes the old one's place).
ReplaceResult SaveRecordFile(const PortRecord& record, const QByteArray& name);
