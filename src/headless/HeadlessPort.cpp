#include "headless/HeadlessPort.h"

#include <unistd.h>

#include "headless/TracePortIo.h"
#include "port/OpenPorts.h"
#include "port/SimulatedPortIo.h"

HeadlessPort OpenHeadlessPort(bool simulate, bool trace, SystemPorts system) {
    if (simulate) {
        auto device = std::make_unique<SimulatedPortIo>(SimulatedPortIo::Log::Off);
        device->StandFor(std::move(system.parports));
        if (!trace) return {nullptr, std::move(device)};
        auto out = std::make_unique<TraceOutput>(STDOUT_FILENO);
        auto traced = std::make_unique<TracePortIo>(std::move(device), *out);
        return {std::move(out), std::move(traced)};
    }
    OpenedPorts opened = OpenPorts({.files = std::make_shared<SystemParportFiles>(),
                                    .parports = std::move(system.parports),
                                    .raw = std::move(system.raw),
                                    .system = ThisSystem(),
                                    .simulateWhenClosed = false,
                                    .ftdi = std::move(system.ftdi)});
    return {nullptr, std::move(opened.port)};
}

std::string UnreachedOutput(const PortIo& port, const OutputTarget& output) {
    // The registers of a printer port go one way, and a port bank with an
    // empty selection table writes to its base only.
    const PortRoute route = RouteToOutput(port, output);
    switch (route.kind) {
        case PortRoute::Kind::Ppdev:
        case PortRoute::Kind::Raw:
        case PortRoute::Kind::Usb:
        case PortRoute::Kind::Gpio:
            return {};
        case PortRoute::Kind::Refused:
        case PortRoute::Kind::Simulated:
            break;
    }
    return "no access to port " + OutputText(output) + ": " + route.refusal +
           " (--simulate plays to the simulated device)";
}
