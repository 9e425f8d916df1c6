// The program's own list of parallel ports: the kernel's.
#include "port/PortGrant.h"

std::vector<ListedParport> ListSystemParports() {
    return ListedParports();
}
