#pragma once

#include <QByteArray>
#include <QString>

#include "headless/HeadlessOptions.h"

// The bytes a capture file gives as the options ask, or why it gives none
// (the file and its line named), and the line that tells how many it gave.
struct ImportedBytes {
    QByteArray bytes;
    bool truncated = false;
    QString problem;
    QString summary;
};
ImportedBytes ImportCapture(const QByteArray& file, const CaptureOptions& options,
                            qsizetype capacity);

// --import: writes the bytes the capture gives to the byte file, in place of
// what stood there, or nothing at all; returns the exit status.
int ImportFromCommandLine(const ImportOptions& options);
