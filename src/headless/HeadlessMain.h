#pragma once

#include "headless/HeadlessOptions.h"
#include "port/PortGrant.h"
#include "process/StandardStreams.h"
#include "process/SystemPieces.h"

// The program without a window on `system`, for a command line that
// WindowCommandLine refuses, once the start has kept the least privilege and the kernel's
// answer to the port request (`raw`); returns the exit status, or ends by the
// signal that stopped a play.
int RunHeadless(int argc, char* argv[], const SystemPieces& system, const StandardStreams& streams,
                PortGrant raw);
