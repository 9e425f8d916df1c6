#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "ftdi/FtdiBoard.h"
#include "ftdi/FtdiCalls.h"

// A board as the system shows it without opening it: opening would detach
// the kernel's serial driver from a board that may be someone's serial
// adapter.
struct SurveyedBoard {
    FtdiBoard board;
    // The kernel driver bound to the board's interface ("ftdi_sio", "usbfs"
    // for a program's claim); empty for none.
    std::string driver;
    // Whether this user may open its device node.
    bool mayOpen = false;
    // Why the program would be refused, where the system tells beforehand.
    std::optional<FtdiRefusal> refusal;
    // Who has its device node open, named where another program holds it.
    std::vector<std::string> holders;
};

// The board under the system tree `root` ("/" for the running system):
// its interface in sys/bus/usb/devices, its node under dev, the holders of
// that node under proc.
SurveyedBoard SurveyBoard(const std::filesystem::path& root, const FtdiBoard& board);
