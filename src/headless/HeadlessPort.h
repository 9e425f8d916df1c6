#pragma once

#include <memory>
#include <string>
#include <vector>

#include "headless/TraceOutput.h"
#include "output/OutputTarget.h"
#include "port/ParportList.h"
#include "port/PortGrant.h"
#include "port/PortIo.h"

struct HeadlessPort {
    // The trace's output, when there is one; the port writes to it.
    std::unique_ptr<TraceOutput> trace;
    std::unique_ptr<PortIo> port;  // none when there is a problem
    std::string problem;
};

// With `simulate`, the simulated device standing for the listed ports, traced access by access on
// standard output with `trace`; no port of the system is claimed. Otherwise the system's ports as
// the window opens them: an output that they would not reach is a problem, never a quiet fall-back
// to the simulated device. The system's ports: those it lists, and raw port I/O as it granted it.
struct SystemPorts {
    std::vector<ListedParport> parports;
    PortGrant raw;
};

HeadlessPort OpenHeadlessPort(const OutputTarget& output, bool simulate, bool trace,
                              SystemPorts system);
