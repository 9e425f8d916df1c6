#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

#include "capture/Capture.h"
#include "headless/HeadlessOptions.h"

// The bytes a capture file gives as the options ask, or why it gives none
// (the file and its line named), and the line that tells how many it gave.
struct ImportedBytes {
    QByteArray bytes;
    bool truncated = false;
    QString problem;
    QString summary;
    // The step that plays the bytes at the capture's pace, within the
    // program's steps: their median interval; none for fewer than two.
    std::optional<qint64> stepUs;

    // No bytes, for that reason.
    static ImportedBytes Refused(const QString& problem) { return {{}, false, problem, {}, {}}; }
};
ImportedBytes ImportCapture(const QByteArray& file, const CaptureOptions& options,
                            qsizetype capacity);

// The same of a capture already read; `name` is the file's, as shown.
ImportedBytes BytesOfImport(const Capture& capture, const QString& name,
                            const CaptureOptions& options, qsizetype capacity);

// Why the file gives no capture, as ImportCapture says it; empty where it does.
QString ReadProblem(const QString& name, const CaptureRead& read);

// --import: writes the bytes the capture gives to the byte file, in place of
// what stood there, or nothing at all; returns the exit status.
int ImportFromCommandLine(const ImportOptions& options);
