#pragma once

#include "headless/HeadlessOptions.h"

// The program without a window, for a command line that IsHeadlessCommandLine
// accepts: it starts as the window does, with the least privilege, and
// returns the exit status.
int RunHeadless(int argc, char* argv[]);
