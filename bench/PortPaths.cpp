// Times one port access and the printer handshake's accesses per byte on each
// way to a port: the ppdev driver's system call, raw port I/O and the
// simulated device. There is no parallel port here, so the ppdev way runs
// its real ioctl() on a descriptor of /dev/null, which the kernel answers
// with ENOTTY after the same system call entry and descriptor lookup; the
// file seam takes that answer as success. Not a test: the figures depend on
// the machine.
#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <memory>

#include "StandInPorts.h"
#include "Stopwatch.h"
#include "output/ByteWriter.h"
#include "port/RoutedPortIo.h"
#include "port/SimulatedPortIo.h"

namespace {

constexpr int kRounds = 7;
constexpr int kAccessesPerRound = 200'000;
constexpr int kBytesPerRound = 50'000;

class DevNullFiles : public ParportFiles {
public:
    int Open(const std::string&) override { return open("/dev/null", O_RDWR | O_CLOEXEC); }
    int Ioctl(int fd, unsigned long request, void* argument) override {
        ioctl(fd, request, argument);
        return 0;
    }
    void Close(int fd) override { close(fd); }
};

void NoWait(uint32_t) {}

// Median time of one call of `work`, which runs `count` times per round.
double NanosecondsEach(int count, const std::function<void()>& work) {
    std::vector<double> rounds;
    for (int round = 0; round < kRounds; ++round) {
        const auto start = Clock::now();
        for (int i = 0; i < count; ++i) work();
        rounds.push_back(Microseconds(Clock::now() - start) * 1000.0 / count);
    }
    return Median(rounds);
}

struct PathFigures {
    const char* name;
    double writeNs;
    double readNs;
    double byteNs;  // the five accesses of a ready printer byte, waits left out
};

PathFigures Measure(const char* name, PortIo& port) {
    PortSelection portSel;
    ByteWriter writer(port, portSel, &NoWait);
    writer.Output = IoBase{0x378, true};
    uint8_t value = 0;
    return {name, NanosecondsEach(kAccessesPerRound, [&] { port.PortOut(0x378, ++value); }),
            NanosecondsEach(kAccessesPerRound, [&] { value ^= port.PortIn(0x379); }),
            NanosecondsEach(kBytesPerRound, [&] { writer.WriteByte(++value); })};
}

}  // namespace

int main() {
    const auto ppdev = PpdevThrough(std::make_shared<DevNullFiles>());
    const auto ppdevOwnPart = PpdevThrough(std::make_shared<AnsweringFiles>());
    MemoryPortIo raw;
    SimulatedPortIo simulated(SimulatedPortIo::Log::Off);
    const PathFigures paths[] = {
        Measure("ppdev (ioctl on /dev/null)", *ppdev),
        Measure("ppdev, the program's part (no system call)", *ppdevOwnPart),
        Measure("raw I/O stand-in (memory)", raw), Measure("simulated device", simulated)};
    const double ppdevByte = paths[0].byteNs;
    // What any system call costs on this machine, for scale.
    const double bareCallNs = NanosecondsEach(kAccessesPerRound, [] { syscall(SYS_getppid); });

    std::printf("### Port access by way\n\n");
    std::printf(
        "One access, and a ready printer byte at 378h (status read, data write, data read, two "
        "control writes) with the busy waits left out; medians of %d rounds.\n\n",
        kRounds);
    std::printf("| way | write ns | read ns | ns/byte | bytes/s | ppdev byte ÷ this byte |\n");
    std::printf("|---|--:|--:|--:|--:|--:|\n");
    for (const PathFigures& path : paths)
        std::printf("| %s | %.0f | %.0f | %.0f | %.0f | %.1f |\n", path.name, path.writeNs,
                    path.readNs, path.byteNs, 1e9 / path.byteNs, ppdevByte / path.byteNs);
    std::printf("\nA bare system call (getppid) takes %.0f ns here.\n\n", bareCallNs);
    return 0;
}
