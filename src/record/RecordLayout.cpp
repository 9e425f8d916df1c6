#include "record/RecordLayout.h"

#include "port/Timing.h"

RecordLayout RecordLayoutFor(uint16_t base, bool printer, const PortRoute& route,
                             const std::vector<ListedParport>& listed, int64_t stepAtMost) {
    RecordLayout layout{base, printer, std::nullopt, SteadyClockNs(), stepAtMost};
    if (printer && route.kind != PortRoute::Kind::Simulated)
        for (const ListedParport& port : listed)
            if (ParportAddress(port) == base) layout.resetPrinter = port.number;
    return layout;
}
