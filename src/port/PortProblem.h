#pragma once

#include <string>

// Why a way to a port is closed, told apart by what mends it.
struct PortProblem {
    enum class Cause {
        // /dev/parportN is missing while the kernel lists the port.
        PpdevNotLoaded,
        // The user is not in the group that may open the device.
        NotInGroup,
        // The user is in that group, but joined it after this login.
        GroupNotInLogin,
        // The kernel's printer driver has the port.
        HeldByLp,
        // Another program or driver has the port.
        HeldByOther,
        // Raw port I/O: the processor has no I/O ports (arm64 and the like).
        NoPortSpace,
        // Raw port I/O: the kernel is locked down.
        Lockdown,
        // Raw port I/O: the executable lacks cap_sys_rawio.
        NoCapability,
        // Anything else: the system's own words.
        Other,
    };
    Cause cause = Cause::Other;
    // The device, "/dev/parportN"; empty for raw port I/O.
    std::string device;
    // The group (NotInGroup, GroupNotInLogin), the holder's name as the kernel
    // lists it (Held…, empty when unknown), the lockdown mode, the system's
    // error (Other), the executable (NoCapability).
    std::string name;
    // NotInGroup: who to add.
    std::string user;

    bool operator==(const PortProblem&) const = default;
};

// Where the line that keeps lp from loading goes.
inline constexpr char kLpBlacklistFile[] = "/etc/modprobe.d/no-lp.conf";

// The one command that mends it, the same in every language; empty where
// the mend is no command (a new login, the system's own error).
std::string ProblemCommand(const PortProblem& problem);
// Why, in English, for the command line.
std::string ProblemReason(const PortProblem& problem);
// The one command, or the one thing to do, that mends it; empty for Other.
std::string ProblemMend(const PortProblem& problem);
// "reason; mend: command": a refusal's words.
std::string ProblemText(const PortProblem& problem);
