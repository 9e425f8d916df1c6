#pragma once

#include <memory>
#include <string>

#include "port/PortIo.h"

// The kernel's answer to the request for the machine's I/O ports.
struct PortGrant {
    std::unique_ptr<PortIo> device;  // none when the kernel refused
    std::string refusal;             // the kernel's reason, when it refused
};

// Asks the kernel for the whole I/O port range: the system's answer.
PortGrant RequestPortAccess();
