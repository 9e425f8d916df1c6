#include "record/RecordLayout.h"

#include "port/Timing.h"

RecordLayout RecordLayoutFor(const OutputTarget& output, const PortRoute& route,
                             const std::vector<ListedParport>& listed, int64_t stepAtMost) {
    RecordLayout layout{0, true, std::nullopt, SteadyClockNs(), stepAtMost};
    const bool reset = route.kind != PortRoute::Kind::Simulated;
    if (const IoBase* base = std::get_if<IoBase>(&output)) {
        layout.base = base->base;
        layout.printer = base->printer;
        if (base->printer && reset)
            for (const ListedParport& port : listed)
                if (port.base == base->base) layout.resetPrinter = port.number;
    } else {
        const OutputName& named = std::get<OutputName>(output);
        layout.named = named.Text();
        if (reset) layout.resetPrinter = named.parport;
    }
    return layout;
}
