#include "port/PortProblem.h"

std::string ProblemReason(const PortProblem& problem) {
    using Cause = PortProblem::Cause;
    switch (problem.cause) {
        case Cause::PpdevNotLoaded:
            return problem.device + " does not exist: the kernel's ppdev driver is not loaded";
        case Cause::NotInGroup:
            return "user " + problem.user + " is not in group " + problem.name +
                   ", which may open " + problem.device;
        case Cause::GroupNotInLogin:
            return "this login does not have group " + problem.name + " yet, which may open " +
                   problem.device + " (the user joined it since logging in)";
        case Cause::HeldByLp:
            return "the printer driver lp holds " + problem.device;
        case Cause::HeldByOther:
            return "another program or driver holds " + problem.device +
                   (problem.name.empty() ? std::string() : " (" + problem.name + ")");
        case Cause::NoPortSpace:
            return "this processor has no I/O ports: raw port I/O does not exist here";
        case Cause::Lockdown:
            return "the kernel is in lockdown (" + problem.name +
                   "): raw port I/O is impossible under this boot";
        case Cause::NoCapability:
            return "raw port I/O needs cap_sys_rawio, which " + problem.name + " does not have";
        case Cause::Other:
            break;
    }
    return problem.device.empty() ? problem.name : problem.device + ": " + problem.name;
}

std::string ProblemCommand(const PortProblem& problem) {
    using Cause = PortProblem::Cause;
    switch (problem.cause) {
        case Cause::PpdevNotLoaded:
            return "sudo modprobe ppdev";
        case Cause::NotInGroup:
            return "sudo adduser " + problem.user + " " + problem.name;
        case Cause::HeldByLp:
            return "sudo rmmod lp";
        case Cause::HeldByOther:
            return "sudo fuser -v " + problem.device;
        case Cause::NoPortSpace:
        case Cause::Lockdown:
            return "velmara --ports";
        case Cause::NoCapability:
            return "sudo setcap cap_sys_rawio+ep " + problem.name;
        case Cause::GroupNotInLogin:
        case Cause::Other:
            break;
    }
    return {};
}

std::string ProblemMend(const PortProblem& problem) {
    using Cause = PortProblem::Cause;
    const std::string command = ProblemCommand(problem);
    switch (problem.cause) {
        case Cause::NotInGroup:
            return command + ", then log out and in";
        case Cause::GroupNotInLogin:
            return "log out and in again";
        case Cause::HeldByLp:
            return command + "; the line 'blacklist lp' in " + kLpBlacklistFile +
                   " keeps it away after a restart (and lp out of /etc/modules)";
        case Cause::HeldByOther:
            return "end that program (" + command + " names it)";
        case Cause::NoPortSpace:
            return "use a parport the kernel lists (a USB cable, say) through ppdev (" + command +
                   ")";
        case Cause::Lockdown:
            return "use a port the kernel lists (" + command + ")";
        default:
            return command;
    }
}

std::string ProblemText(const PortProblem& problem) {
    const std::string mend = ProblemMend(problem);
    return ProblemReason(problem) + (mend.empty() ? std::string() : "; mend: " + mend);
}
