#pragma once

#include <QByteArray>
#include <optional>

#include "capture/Capture.h"

// A sigrok session (.sr, as sigrok-cli -o and PulseView save it): a zip of
// "metadata", which names the probes, the sample rate, the bytes of a sample
// and the chunks' name, and the chunks "logic-1-1", "logic-1-2" and so on,
// each of whole samples, probe 1 in the lowest bit of a sample's first byte.
// Every change of a probe's level is a change; samples are ticks.
// `sampleRateHz`, where given, is the rate instead of the metadata's. The
// chunks are unpacked a piece at a time, and no more than `unpackedBytes` of
// them in all, whatever their entries declare; a problem names the entry
// where it is, its line is 0.
CaptureRead ReadSession(const QByteArray& zip, std::optional<double> sampleRateHz,
                        qint64 unpackedBytes = CaptureBounds::kMaxUnpackedBytes);
