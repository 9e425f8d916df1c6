#include "process/LeastPrivilege.h"

#include <grp.h>
#include <linux/capability.h>
#include <pwd.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {

std::string Failure(const std::string& what) {
    return what + ": " + std::strerror(errno);
}

std::string DropToUser(const InvokingUser& user) {
    if (initgroups(user.name.c_str(), user.gid) != 0)
        return Failure("cannot take the groups of " + user.name);
    if (setresgid(user.gid, user.gid, user.gid) != 0)
        return Failure("cannot take the group id " + std::to_string(user.gid));
    if (setresuid(user.uid, user.uid, user.uid) != 0)
        return Failure("cannot take the user id " + std::to_string(user.uid));
    // The settings belong in the user's own configuration folder.
    setenv("HOME", user.home.c_str(), 1);
    setenv("USER", user.name.c_str(), 1);
    setenv("LOGNAME", user.name.c_str(), 1);
    unsetenv("XDG_CONFIG_HOME");
    return {};
}

// Permitted, effective and inheritable sets emptied; the ambient set follows.
std::string DropCapabilities() {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct none[_LINUX_CAPABILITY_U32S_3]{};
    if (syscall(SYS_capset, &header, none) != 0) return Failure("cannot drop capabilities");
    return {};
}

}  // namespace

InvokingUserLookup FindInvokingUser(uid_t realUid, const char* sudoUid) {
    if (realUid != 0 || sudoUid == nullptr) return {};
    const std::string_view text(sudoUid);
    const std::string quoted = "SUDO_UID \"" + std::string(text) + "\"";
    if (text.empty()) return {std::nullopt, "SUDO_UID is empty"};
    uid_t uid = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), uid);
    if (error == std::errc::result_out_of_range)
        return {std::nullopt, quoted + " is too large for a user id"};
    if (error != std::errc() || end != text.data() + text.size())
        return {std::nullopt, quoted + " is not a user id"};
    const passwd* entry = getpwuid(uid);
    if (entry == nullptr) return {std::nullopt, quoted + " names no user"};
    return {InvokingUser{entry->pw_uid, entry->pw_gid, entry->pw_name, entry->pw_dir}, {}};
}

LeastPrivilegeStart OpenPortsWithLeastPrivilege(const std::function<PortGrant()>& request) {
    const InvokingUserLookup invoker = FindInvokingUser(getuid(), std::getenv("SUDO_UID"));
    if (!invoker.problem.empty()) return {{}, invoker.problem};
    PortGrant ports = request();
    std::string problem = invoker.user ? DropToUser(*invoker.user) : std::string();
    if (problem.empty()) problem = DropCapabilities();
    if (!problem.empty()) return {{}, problem};
    return {std::move(ports), {}};
}
