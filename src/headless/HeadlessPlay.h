#pragma once

#include "headless/HeadlessOptions.h"
#include "port/PortGrant.h"

// Plays the byte file as the window would: its start-up, a play on one
// worker without synchronisation until the limit, Stop or a signal, and
// Stop's byte 0. Needs the application object; returns the exit status.
int PlayFromCommandLine(const PlayOptions& options, PortGrant raw);

// Prints the measured loops per microsecond; returns the exit status.
int CalibrateFromCommandLine();
