#pragma once

#include "headless/HeadlessOptions.h"
#include "port/PortGrant.h"
#include "process/StandardStreams.h"
#include "process/SystemPieces.h"

struct PlayEnd {
    int status = 0;
    int signal = 0;  // the signal that stopped the play, if one did
};

// Plays the byte file as the window would: its start-up, a play on one
// worker without synchronisation until the limit, Stop or a signal, and
// Stop's byte 0. Needs the application object.
PlayEnd PlayFromCommandLine(const PlayOptions& options, const SystemPieces& system,
                            const StandardStreams& streams, PortGrant raw);

// Opens the port as a play does, then serves scripts on the control socket
// until SIGTERM or SIGINT, and ends as a play ends by its limit: Stop's byte
// 0, the ports reset, the socket removed, status 0. Needs the application
// object.
PlayEnd ServeFromCommandLine(const PlayOptions& options, const SystemPieces& system,
                             const StandardStreams& streams, PortGrant raw);

// Prints the measured loops per microsecond; returns the exit status.
int CalibrateFromCommandLine(const SystemPieces& system, const StandardStreams& streams);
