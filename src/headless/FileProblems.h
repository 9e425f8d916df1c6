#pragma once

#include <QByteArray>
#include <QString>

#include "sequence/ByteFile.h"
#include "util/ReplaceFile.h"

// What the command line tells about the file it was to play, in English as
// the rest of its output; empty when it can be played. `file` is the name's
// bytes, shown as ShownFileName shows them.
QString PlayFileProblem(const LoadedBytes& loaded, const QByteArray& file);

// What it tells about a file it was to write, `unwritten` saying what was
// lost; empty when it was written.
QString SavedFileProblem(ReplaceResult result, const QByteArray& file, const char* unwritten);

// What it tells about the record it was to write; empty when it was written.
QString RecordFileProblem(ReplaceResult result, const QByteArray& file);

// Why --record could not write its dump at the end of the play, found out
// before the play, which may last hours; empty when it could.
QString RecordPlaceProblem(const ReplaceProbe& probe, const QByteArray& file);
