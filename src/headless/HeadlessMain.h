#pragma once

#include "headless/HeadlessOptions.h"
#include "port/PortGrant.h"

// The program without a window, for a command line that IsHeadlessCommandLine
// accepts, once the start has kept the least privilege and the kernel's
// answer to the port request (`raw`); returns the exit status.
int RunHeadless(int argc, char* argv[], PortGrant raw);
