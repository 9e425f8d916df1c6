#pragma once

#include <sys/types.h>

#include <functional>
#include <optional>
#include <string>

#include "port/PortGrant.h"

// The user who started the program through sudo, as the password database
// knows them.
struct InvokingUser {
    uid_t uid = 0;
    gid_t gid = 0;
    std::string name;
    std::string home;
};

struct InvokingUserLookup {
    std::optional<InvokingUser> user;  // none when the start was not through sudo
    std::string problem;               // why SUDO_UID names no user, when it does not
};

// Only a start through sudo (real user root, SUDO_UID set) has an invoking
// user. SUDO_UID must then be a user id in decimal digits that names a user;
// anything else is a problem, never a reason to stay root.
InvokingUserLookup FindInvokingUser(uid_t realUid, const char* sudoUid);

struct LeastPrivilegeStart {
    PortGrant ports;
    std::string problem;  // why the program must not start; empty when it may
};

// Asks for the ports with the rights the program was started with, then
// gives those rights up whatever the answer: a start through sudo returns to
// the invoking user (ids, groups, home), and every capability is dropped.
// Only the port permission itself stays, held by the process and not by a
// user or a capability. Runs before QApplication, so no plugin, file or
// window ever runs with more.
LeastPrivilegeStart OpenPortsWithLeastPrivilege(const std::function<PortGrant()>& request);
