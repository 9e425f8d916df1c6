#pragma once

#include <QByteArray>
#include <QString>

#include "process/StandardStreams.h"

// One line on standard error, after the program's name.
void Report(const QString& text);

// Prints `text` on standard output and returns the exit status: done, or an
// error, reported, when the text did not get there (standard output closed,
// a full disk, /dev/full).
int PrintOut(const QByteArray& text, const StandardStreams& streams);
