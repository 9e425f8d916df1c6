#include "headless/HeadlessPort.h"

#include <cstdio>

#include "headless/TracePortIo.h"
#include "port/OpenPorts.h"
#include "port/SimulatedPortIo.h"

HeadlessPort OpenHeadlessPort(uint16_t base, bool simulate, bool trace, PortGrant raw) {
    if (simulate) {
        auto device = std::make_unique<SimulatedPortIo>(SimulatedPortIo::Log::Off);
        if (!trace) return {std::move(device), {}};
        // Line by line, so that what a reader of the trace sees is what the
        // device has got by now.
        std::setvbuf(stdout, nullptr, _IOLBF, 0);
        return {std::make_unique<TracePortIo>(std::move(device), stdout), {}};
    }
    OpenedPorts opened = OpenPorts({.files = std::make_shared<SystemParportFiles>(),
                                    .parports = ListSystemParports(),
                                    .raw = std::move(raw),
                                    .simulateWhenClosed = false});
    // The registers of a printer port go one way, and a port bank with an
    // empty selection table writes to its base only.
    const PortRoute route = opened.port->RouteOf(base);
    switch (route.kind) {
        case PortRoute::Kind::Ppdev:
        case PortRoute::Kind::Raw:
            return {std::move(opened.port), {}};
        case PortRoute::Kind::Refused:
        case PortRoute::Kind::Simulated:
            break;
    }
    return {nullptr, "no access to port " + HexAddress(base) + ": " + route.refusal +
                         " (--simulate plays to the simulated device)"};
}
