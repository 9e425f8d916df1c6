// Plays a number of bytes on a worker, unsynchronised, at Step 0 and one
// busy-wait iteration per microsecond, on one way to a port: what the
// program itself does per byte, for callgrind to count
// (scripts/bench-perbyte.sh runs it twice and takes the difference, so the
// start and the end cancel out). The ways are the stand-ins of bench_ports:
// ppdev with every call answered at once, raw port I/O moving bytes to
// memory. Not a test: the figures are a benchmark's.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <semaphore>
#include <string_view>

#include "StandInPorts.h"
#include "playback/Instrument.h"

namespace {

// A worker that asks for nothing of the system: no real-time priority, no
// locked memory, so that every run counts the same instructions.
SchedulingCalls QuietScheduling() {
    return {[](int) -> rlim_t { return 0; },
            [] { return 1; },
            [] { return uint64_t{0}; },
            [](int) { return EPERM; },
            [](int) { return EPERM; },
            [](int) { return EPERM; },
            [] {}};
}

struct Way {
    std::string_view name;
    std::unique_ptr<PortIo> (*port)();
    uint16_t base;
    bool bank;
};

const Way kWays[] = {
    {"ppdev", [] { return PpdevThrough(std::make_shared<AnsweringFiles>()); }, 0x378, false},
    {"raw", &RawThroughStandIn, 0x378, false},
    {"bank", &RawThroughStandIn, 0x300, true},
};

int Usage() {
    std::fprintf(stderr, "usage: bench_perbyte ppdev|raw|bank BYTES\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) return Usage();
    const Way* way = nullptr;
    for (const Way& candidate : kWays)
        if (candidate.name == argv[1]) way = &candidate;
    const long long bytes = std::atoll(argv[2]);
    if (!way || bytes <= 0) return Usage();

    const std::unique_ptr<PortIo> port = way->port();
    Instrument instrument(*port, SystemCalibrationClocks(), QuietScheduling());
    instrument.SetOutput(instrument.IoBaseAt(way->base));
    instrument.SetBankMode(way->bank);
    // Every port of the bank an output receiving the bytes: seven writes.
    for (int bankPort = 0; bankPort < PortSelection::kPorts; ++bankPort) {
        instrument.ChoosePort(PortSelection::Setup, bankPort, true);
        instrument.ChoosePort(PortSelection::Write, bankPort, true);
    }
    instrument.SetLoopsPerUs(1);
    instrument.SetStepUs(0);
    QByteArray sequence;
    for (int value = 0; value < 256; ++value) sequence.append(char(value));
    instrument.Load(sequence);
    instrument.SetCycleLength(int32_t(sequence.size()));

    // Waited for without polling, so the waiting thread counts nothing.
    std::binary_semaphore ended(0);
    instrument.EndPlayingAfter(uint64_t(bytes), [&ended] { ended.release(); });
    instrument.PlayForward();
    instrument.PlayOnWorker();
    ended.acquire();
    instrument.EndWorkers();
    std::printf("%s %lld bytes, %u sent\n", argv[1], bytes, instrument.SentCount());
    return 0;
}
