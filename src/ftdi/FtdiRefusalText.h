#pragma once

#include <string>
#include <vector>

#include "ftdi/FtdiBoard.h"
#include "ftdi/FtdiCalls.h"

// Why a board is refused, in the command line's English, which the port
// doctor, the route panel and the error of an access all give. `holders` are
// the programs that have the board's device node open.
std::string FtdiRefusalReason(const FtdiBoard& board, const FtdiRefusal& refusal,
                              const std::vector<std::string>& holders);
// What the user does about it; empty where nothing can be done.
std::string FtdiRefusalMend(const FtdiRefusal& refusal);
// The reason and the mend in one line.
std::string FtdiRefusalText(const FtdiBoard& board, const FtdiRefusal& refusal,
                            const std::vector<std::string>& holders);

// "FT245R A12345 (FT245R USB FIFO) at USB 1-1.4": the board as the route
// panel and the about text name it, with its channel where it has several.
std::string FtdiBoardName(const FtdiBoard& board);

// The names of the processes under `proc` (a /proc) that have `node` open.
std::vector<std::string> NodeHolders(const std::string& proc, const std::string& node);

// An access's error where the board left the bus.
inline constexpr const char* kFtdiGone = "the board left the USB bus";
