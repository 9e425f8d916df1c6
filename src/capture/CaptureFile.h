#pragma once

#include <QByteArray>
#include <optional>

#include "capture/Capture.h"

// Whether the name is a capture's that ReadCaptureFile reads: it ends in
// .vcd, .sr or .csv, in any case.
bool IsCaptureFileName(const QByteArray& name);

// The capture in the file: a value change dump, a sigrok session or a table, by its name's
// ending. A file larger than CaptureBounds::kMaxFileBytes is refused once
// that much of it and one byte more are read, and anything but a regular
// file is refused unopened. The name is bytes, as the kernel
// has it; `sampleRateHz` is a table's or a session's rate, where given.
CaptureRead ReadCaptureFile(const QByteArray& name, std::optional<double> sampleRateHz);
