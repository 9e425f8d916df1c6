#pragma once

#include <QByteArray>
#include <optional>

#include "capture/Capture.h"

// A table of levels, one column a channel and one row a sample, as sigrok
// (sigrok-cli -O csv, PulseView) and spreadsheets write it: fields separated
// by commas, levels 0, 1, x and z. A first row with a word that is no level
// names the columns; a first column headed "time", "time (us)", "seconds",
// "microseconds" and the like (a plain "time" is in seconds) gives each
// row's time. Lines that begin with ';' or '#' are comments; of sigrok's,
// "; Channels (8/13): D0, D1, ..." names the columns where the first row
// does not ("logic, logic, ...") and "; Samplerate: 200 kHz" gives the
// sample rate. `sampleRateHz`, where given, is the rate instead; without a
// time column, rows are samples at the rate, which one of the two must give.
CaptureRead ReadCsv(const QByteArray& text, std::optional<double> sampleRateHz);
