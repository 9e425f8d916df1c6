#include "port/DirectPortIo.h"

#include <grp.h>
#include <linux/capability.h>
#include <pwd.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "port/ParportList.h"
#include "port/PrinterInitPulse.h"

#if defined(__x86_64__) || defined(__i386__)
#include <sys/io.h>
#define VELMARA_HAS_PORT_IO 1
#else
#define VELMARA_HAS_PORT_IO 0
#endif

namespace {

bool DropToInvokingUser() {
    const char* sudoUid = std::getenv("SUDO_UID");
    if (getuid() != 0 || sudoUid == nullptr) return true;
    const passwd* user = getpwuid(uid_t(std::strtoul(sudoUid, nullptr, 10)));
    if (user == nullptr) return false;
    if (initgroups(user->pw_name, user->pw_gid) != 0 || setgid(user->pw_gid) != 0 ||
        setuid(user->pw_uid) != 0)
        return false;
    // The settings belong in the user's own configuration folder.
    setenv("HOME", user->pw_dir, 1);
    setenv("USER", user->pw_name, 1);
    unsetenv("XDG_CONFIG_HOME");
    return true;
}

bool DropCapabilities() {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct none[_LINUX_CAPABILITY_U32S_3]{};
    return syscall(SYS_capset, &header, none) == 0;
}

}  // namespace

RawPortAccess RequestRawPortAccess() {
#if VELMARA_HAS_PORT_IO
    if (ioperm(0, 0x10000, 1) != 0) return {false, std::strerror(errno)};
    if (!DropToInvokingUser() || !DropCapabilities()) {
        // Never keep running with root rights the user did not mean to give.
        ioperm(0, 0x10000, 0);
        return {false, "cannot drop privileges: " + std::string(std::strerror(errno))};
    }
    return {true, {}};
#else
    return {false, std::strerror(ENOSYS)};
#endif
}

#if VELMARA_HAS_PORT_IO

uint8_t DirectPortIo::PortIn(uint16_t address) {
    return inb(address);
}

void DirectPortIo::PortOut(uint16_t address, uint8_t value) {
    outb(value, address);
}

void DirectPortIo::PrinterInit(int printer) {
    if (const auto base = ListedParportBase(printer)) PulsePrinterInit(*this, *base);
}

#else

uint8_t DirectPortIo::PortIn(uint16_t address) {
    throw PortError(address, std::strerror(ENOSYS));
}

void DirectPortIo::PortOut(uint16_t address, uint8_t) {
    throw PortError(address, std::strerror(ENOSYS));
}

void DirectPortIo::PrinterInit(int printer) {
    throw PortError(printer, std::strerror(ENOSYS));
}

#endif
