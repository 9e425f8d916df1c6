#include "port/OpenPorts.h"

#include <cstdio>

#include "ftdi/FtdiPortIo.h"
#include "gpio/GpioPortIo.h"
#include "port/PortDiagnosis.h"
#include "port/RoutedPortIo.h"
#include "port/SimulatedPortIo.h"
#include "texts/CommandLineTexts.h"

namespace {

// The port claimed through its device, or why not. A port that a driver or
// program has registered on is held, whatever stopped the program first:
// raw port I/O must not go behind that one's back.
ParportChannel OpenChannel(const PortSources& sources, const ListedParport& listed) {
    ParportChannel channel{listed, nullptr, {}};
    try {
        // Without an address, the device's registers count from 0.
        channel.device =
            std::make_unique<PpdevPort>(sources.files, ParportDevice(listed.number), listed.base);
        return channel;
    } catch (const PpdevRefused& refused) {
        const bool atClaim = refused.stage == PpdevRefused::Stage::Claim;
        channel.problem = atClaim ? DiagnoseClaim(sources.system, listed.number, refused.error)
                                  : DiagnoseOpen(sources.system, listed.number, refused.error);
    }
    using Cause = PortProblem::Cause;
    channel.held = channel.problem.cause == Cause::HeldByLp ||
                   channel.problem.cause == Cause::HeldByOther ||
                   !ParportHolders(sources.system, listed.number).empty();
    return channel;
}

OpenedPorts OpenParports(PortSources sources) {
    OpenedPorts opened;
    std::vector<ParportChannel> channels;
    bool anyClaimed = false;
    for (const ListedParport& listed : sources.parports) {
        channels.push_back(OpenChannel(sources, listed));
        if (channels.back().device)
            anyClaimed = true;
        else
            opened.notes.push_back(ProblemText(channels.back().problem));
    }
    const PortProblem rawRefusal =
        sources.raw.device ? PortProblem{} : DiagnoseRaw(sources.system, sources.raw.refusal);
    if (sources.simulateWhenClosed && !anyClaimed && !sources.raw.device) {
        opened.notes.push_back(CommandLineTexts::SimulatedForNoAccess(sources.raw.refusal));
        auto simulated = std::make_unique<SimulatedPortIo>(SimulatedPortIo::Log::Off);
        simulated->StandFor(sources.parports);
        opened.port = std::move(simulated);
        return opened;
    }
    if (!sources.raw.device)
        opened.notes.push_back(CommandLineTexts::NoRawOutsideListed(ProblemText(rawRefusal)));
    opened.port = std::make_unique<RoutedPortIo>(std::move(channels), std::move(sources.raw.device),
                                                 rawRefusal);
    return opened;
}

}  // namespace

// The boards stand beside the ports whichever way those are reached, the
// simulated device included: a machine without a parallel port still has
// its USB boards and its GPIO chips.
OpenedPorts OpenPorts(PortSources sources) {
    std::shared_ptr<FtdiCalls> ftdi = sources.ftdi;
    std::shared_ptr<GpioCalls> gpio = sources.gpio;
    OpenedPorts opened = OpenParports(std::move(sources));
    if (ftdi) opened.port = std::make_unique<FtdiPortIo>(std::move(opened.port), std::move(ftdi));
    if (gpio) opened.port = std::make_unique<GpioPortIo>(std::move(opened.port), std::move(gpio));
    return opened;
}

std::unique_ptr<PortIo> OpenSystemPorts(std::vector<ListedParport> parports, PortGrant raw,
                                        std::shared_ptr<FtdiCalls> ftdi,
                                        std::shared_ptr<GpioCalls> gpio) {
    OpenedPorts opened =
        OpenPorts({std::make_shared<SystemParportFiles>(), std::move(parports), std::move(raw),
                   ThisSystem(), true, std::move(ftdi), std::move(gpio)});
    for (const std::string& note : opened.notes)
        std::fprintf(stderr, "velmara: %s\n", note.c_str());
    return std::move(opened.port);
}
