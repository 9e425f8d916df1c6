#include "port/OpenPorts.h"

#include <cstdio>
#include <stdexcept>

#include "port/RoutedPortIo.h"
#include "port/SimulatedPortIo.h"

OpenedPorts OpenPorts(PortSources sources) {
    OpenedPorts opened;
    std::vector<ParportChannel> channels;
    bool anyClaimed = false;
    for (const ListedParport& listed : sources.parports) {
        ParportChannel channel{listed.number, listed.base, nullptr, {}};
        try {
            channel.device = std::make_unique<PpdevPort>(
                sources.files, "/dev/parport" + std::to_string(listed.number), listed.base);
            anyClaimed = true;
        } catch (const std::runtime_error& error) {
            channel.failure = error.what();
            opened.notes.push_back(channel.failure);
        }
        channels.push_back(std::move(channel));
    }
    if (sources.simulateWhenClosed && !anyClaimed && !sources.raw.device) {
        opened.notes.push_back("no access to I/O ports (" + sources.raw.refusal +
                               "); using a simulated device");
        opened.port = std::make_unique<SimulatedPortIo>(SimulatedPortIo::Log::Off);
        return opened;
    }
    if (!sources.raw.device)
        opened.notes.push_back("no raw port I/O (" + sources.raw.refusal +
                               "); addresses outside the parallel ports need cap_sys_rawio, "
                               "or a kernel without lockdown");
    opened.port =
        std::make_unique<RoutedPortIo>(std::move(channels), std::move(sources.raw.device));
    return opened;
}

std::unique_ptr<PortIo> OpenSystemPorts(std::vector<ListedParport> parports, PortGrant raw) {
    OpenedPorts opened =
        OpenPorts({std::make_shared<SystemParportFiles>(), std::move(parports), std::move(raw)});
    for (const std::string& note : opened.notes)
        std::fprintf(stderr, "velmara: %s\n", note.c_str());
    return std::move(opened.port);
}
