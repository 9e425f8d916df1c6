#pragma once

// How a run from the command line ended, as its exit status.
enum HeadlessExit : int {
    kExitDone = 0,
    kExitError = 1,
    kExitBadOptions = 2,
    // As a shell reports a program that SIGINT ended: 128 + 2.
    kExitInterrupted = 130,
};
