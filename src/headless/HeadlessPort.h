#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ftdi/FtdiCalls.h"
#include "headless/TraceOutput.h"
#include "output/OutputTarget.h"
#include "port/ParportList.h"
#include "port/PortGrant.h"
#include "port/PortIo.h"

struct HeadlessPort {
    // The trace's output, when there is one; the port writes to it.
    std::unique_ptr<TraceOutput> trace;
    std::unique_ptr<PortIo> port;
};

// With `simulate`, the simulated device standing for the listed ports, traced access by access on
// standard output with `trace`; no port of the system is claimed, and no board is found. Otherwise
// the system's ports as the window opens them, the FTDI boards beside them. The system's ports:
// those it lists, raw port I/O as it granted it, and the calls that find the boards (none where
// null).
struct SystemPorts {
    std::vector<ListedParport> parports;
    PortGrant raw;
    std::shared_ptr<FtdiCalls> ftdi = nullptr;
};

HeadlessPort OpenHeadlessPort(bool simulate, bool trace, SystemPorts system);

// Why the system's ports would not reach `output`, empty where they would: never a quiet
// fall-back to the simulated device.
std::string UnreachedOutput(const PortIo& port, const OutputTarget& output);
