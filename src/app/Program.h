#pragma once

#include "process/SystemPieces.h"

// The whole program on `system`, with or without its window as the command
// line asks; returns the exit status.
int RunProgram(int argc, char* argv[], const SystemPieces& system);
