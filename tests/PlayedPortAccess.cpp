// The port request of the test builds of the program: the kernel is never
// asked, its answer is played, so that what follows a grant can be watched
// on a machine that grants nothing, and no real port is ever touched.
#include "port/PortGrant.h"
#include "port/SimulatedPortIo.h"

PortGrant RequestPortAccess() {
    if (VELMARA_PLAYED_GRANT)
        return {std::make_unique<SimulatedPortIo>(SimulatedPortIo::Log::Off), {}};
    return {nullptr, "refused as played"};
}

// Not even a machine's real parallel port is claimed through its device.
std::vector<ListedParport> ListSystemParports() {
    return {};
}
