#include "ftdi/FtdiRefusalText.h"

#include <filesystem>
#include <fstream>
#include <system_error>

std::string FtdiBoardName(const FtdiBoard& board) {
    std::string name = board.chip;
    if (!board.serial.empty()) name += " " + board.serial;
    if (!board.description.empty()) name += " (" + board.description + ")";
    name += " at USB " + board.UsbPath();
    if (board.channel) name += std::string(" channel ") + board.channel;
    return name;
}

std::string FtdiRefusalReason(const FtdiBoard& board, const FtdiRefusal& refusal,
                              const std::vector<std::string>& holders) {
    using Cause = FtdiRefusal::Cause;
    switch (refusal.cause) {
        case Cause::NoPermission:
            return "no permission to open " + board.DeviceNode();
        case Cause::Held: {
            std::string names;
            for (const std::string& holder : holders) names += (names.empty() ? "" : ", ") + holder;
            return names.empty() ? "another program holds the board"
                                 : "the board is held by " + names;
        }
        case Cause::NoBitbang:
            return "the " + board.chip + " has no bit-bang mode; its pins cannot be set";
        case Cause::Gone:
            return kFtdiGone;
        case Cause::Other:
            break;
    }
    return refusal.text;
}

std::string FtdiRefusalMend(const FtdiRefusal& refusal) {
    switch (refusal.cause) {
        case FtdiRefusal::Cause::NoPermission:
            return "the package's udev rule 60-velmara-ftdi.rules gives the user at the seat "
                   "access to FTDI boards: install it, then run 'sudo udevadm trigger' or plug "
                   "the board in again";
        case FtdiRefusal::Cause::Held:
            return "close that program and start again";
        default:
            return {};
    }
}

std::string FtdiRefusalText(const FtdiBoard& board, const FtdiRefusal& refusal,
                            const std::vector<std::string>& holders) {
    const std::string mend = FtdiRefusalMend(refusal);
    return FtdiRefusalReason(board, refusal, holders) + (mend.empty() ? "" : "; " + mend);
}

std::vector<std::string> NodeHolders(const std::string& proc, const std::string& node) {
    namespace fs = std::filesystem;
    std::vector<std::string> holders;
    std::error_code error;
    for (const fs::directory_entry& process : fs::directory_iterator(proc, error)) {
        const std::string pid = process.path().filename();
        if (pid.find_first_not_of("0123456789") != std::string::npos) continue;
        std::error_code fdError;
        for (const fs::directory_entry& fd :
             fs::directory_iterator(process.path() / "fd", fdError)) {
            std::error_code linkError;
            if (fs::read_symlink(fd.path(), linkError) != node) continue;
            std::string name;
            std::getline(std::ifstream(process.path() / "comm"), name);
            holders.push_back(name + " (" + pid + ")");
            break;
        }
    }
    return holders;
}
