// The program's own port request: the kernel's raw port permission.
#include <cerrno>
#include <cstring>

#include "port/DirectPortIo.h"
#include "port/PortGrant.h"
#include "port/PortInstructions.h"

PortGrant RequestPortAccess() {
#if VELMARA_HAS_PORT_IO
    if (ioperm(0, 0x10000, 1) == 0) return {std::make_unique<DirectPortIo>(), {}};
    return {nullptr, std::strerror(errno)};
#else
    return {nullptr, std::strerror(ENOSYS)};
#endif
}
