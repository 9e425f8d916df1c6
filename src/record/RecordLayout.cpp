#include "record/RecordLayout.h"

#include <chrono>

#include "port/ParportList.h"
#include "port/PrinterPort.h"

RecordLayout RecordLayoutFor(uint16_t base, const PortRoute& route,
                             const std::filesystem::path& procRoot) {
    RecordLayout layout{base, IsPrinterPortBase(base), std::nullopt, RecordClockNs()};
    if (layout.printer && route.kind != PortRoute::Kind::Simulated)
        for (const ListedParport& listed : ListedParports(procRoot))
            if (listed.base == base) layout.resetPrinter = listed.number;
    return layout;
}

int64_t RecordClockNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
