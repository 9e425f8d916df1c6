#pragma once

#include <memory>
#include <string>
#include <vector>

#include "port/ParportList.h"
#include "port/PortIo.h"

// The kernel's answer to the request for the machine's I/O ports.
struct PortGrant {
    std::unique_ptr<PortIo> device;  // none when the kernel refused
    std::string refusal;             // the kernel's reason, when it refused
};

// Asks the kernel for the whole I/O port range. The permission belongs to the
// calling thread and passes only to threads created afterwards, so this runs
// before anything starts a thread, and with the rights the program was
// started with. The executable brings its own definition, so that a test
// build of it can play either answer on a machine that grants nothing.
PortGrant RequestPortAccess();

// The parallel ports the kernel lists, whose ppdev devices the program claims.
// The executable brings this too, so that a test build of it lists none and
// never claims a real port.
std::vector<ListedParport> ListSystemParports();
