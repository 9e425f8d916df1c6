#include "ftdi/FtdiSurvey.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "ftdi/FtdiRefusalText.h"

namespace {

// The kernel names a channel's interface BUS-PORTS:CONFIG.INTERFACE, channel
// A the interface 0 of the only configuration.
std::string DriverOf(const std::filesystem::path& root, const FtdiBoard& board) {
    const std::string interface =
        board.UsbPath() + ":1." + std::to_string(board.channel ? board.channel - 'A' : 0);
    std::error_code error;
    const std::filesystem::path link =
        std::filesystem::read_symlink(root / "sys/bus/usb/devices" / interface / "driver", error);
    return error ? std::string() : link.filename().string();
}

}  // namespace

SurveyedBoard SurveyBoard(const std::filesystem::path& root, const FtdiBoard& board) {
    SurveyedBoard surveyed{board, DriverOf(root, board), false, std::nullopt, {}};
    const std::filesystem::path node = root / board.DeviceNode().substr(1);
    surveyed.mayOpen = access(node.c_str(), R_OK | W_OK) == 0;
    const int accessError = errno;
    using Cause = FtdiRefusal::Cause;
    if (!board.bitbang) {
        surveyed.refusal = FtdiRefusal{Cause::NoBitbang, {}};
    } else if (!surveyed.mayOpen) {
        surveyed.refusal =
            accessError == EACCES || accessError == EPERM
                ? FtdiRefusal{Cause::NoPermission, {}}
                : FtdiRefusal{Cause::Other,
                              board.DeviceNode() + " does not open: " + std::strerror(accessError)};
    } else if (surveyed.driver == "usbfs") {
        // A program has claimed the interface through the node.
        surveyed.refusal = FtdiRefusal{Cause::Held, {}};
        surveyed.holders = NodeHolders((root / "proc").string(), board.DeviceNode());
    }
    return surveyed;
}
