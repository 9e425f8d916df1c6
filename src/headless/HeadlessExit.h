#pragma once

// How a run from the command line ended, as its exit status.
enum HeadlessExit : int {
    kExitDone = 0,
    kExitError = 1,
    kExitBadOptions = 2,
    // Stopped by a signal: what a shell reports of a program that the
    // signal ended, should its default action leave the program alive.
    kExitSignalled = 128,
};
