#pragma once

#include <QByteArray>

#include "capture/Capture.h"

// A value change dump as simulators, GTKWave, sigrok and this program's own
// record write it. Every bit of a variable is a channel: a one-bit variable
// by its name (with its index where the declaration gives one, "d[3]"), a
// vector's bits by its name and each bit's index, "data[7]" to "data[0]"
// after the declared range or, with none, from its width. A name that two
// scopes declare is given with its scopes, "top.cpu.clk". Real and string
// variables are read and passed over. Times are the dump's, in its
// timescale; at most CaptureBounds' changes and channels are kept.
CaptureRead ReadVcd(const QByteArray& text);
