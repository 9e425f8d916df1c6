#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "output/OutputTarget.h"
#include "port/ParportList.h"
#include "port/PortIo.h"
#include "record/DumpStep.h"

// What a record shows: the port at `base`, a printer port's lines or a port
// bank's registers, from `start` on (steady clock, nanoseconds), its dump's
// time step `stepAtMost` or finer. A named output shows a printer port's
// lines at base 0, as the tap numbers its registers.
struct RecordLayout {
    uint16_t base = 0;
    bool printer = false;
    // The printer number whose reset pulses this port's lines; none where a
    // reset does not reach them (the simulated device has no reset).
    std::optional<int> resetPrinter;
    int64_t start = 0;
    int64_t stepAtMost = kCoarsestDumpStep;
    // The named output's name ("parport2"); empty for an I/O base.
    std::string named = {};
};

// The layout for `output`, reached by `route`, from now on, in a step of
// `stepAtMost` or finer. A reset of printer n reaches the port that the
// kernel lists as parportN among `listed`.
RecordLayout RecordLayoutFor(const OutputTarget& output, const PortRoute& route,
                             const std::vector<ListedParport>& listed, int64_t stepAtMost);
