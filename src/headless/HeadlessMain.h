#pragma once

#include "headless/HeadlessOptions.h"
#include "port/PortGrant.h"
#include "process/StandardStreams.h"

// The program without a window, for a command line that IsWindowCommandLine
// refuses, once the start has kept the least privilege and the kernel's
// answer to the port request (`raw`); returns the exit status, or ends by the
// signal that stopped a play.
int RunHeadless(int argc, char* argv[], const StandardStreams& streams, PortGrant raw);
