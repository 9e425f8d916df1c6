// The playback worker's byte intervals under load, at the normal priority
// and under SCHED_FIFO, beside cyclictest's wake-up latency at the same
// priority in the same run. Not a test: the figures depend on the machine;
// it runs as root, and needs cyclictest (Debian's rt-tests).
#include <QCoreApplication>
#include <cstdio>
#include <exception>

#include "Met.h"
#include "WorkerJitter.h"

namespace {

QString Figures(const Spread& spread) {
    return QStringLiteral("%1 / %2 / %3")
        .arg(spread.p50, 0, 'f', 0)
        .arg(spread.p99, 0, 'f', 0)
        .arg(spread.max, 0, 'f', 0);
}

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    std::vector<JitterRow> rows;
    try {
        rows = MeasureWorkerJitter();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "bench_realtime: %s\n", error.what());
        return 1;
    }
    std::printf(
        "## The worker beside cyclictest, under load\n\n"
        "One processor-bound loop per processor, 5 s a row. The worker plays on the simulated "
        "port; its error is each byte's interval minus Step. cyclictest runs at the same time "
        "and priority, its interval the Step. Goal: under SCHED_FIFO, the worker's p99 within "
        "cyclictest's p99. Of each interval, the time the worker did not run (the interval "
        "less the worker's processor time) is what its priority decides; the rest of its error "
        "is the busy loop's rate, changed under the load since the calibration.\n\n"
        "| Worker | Step, µs | Intervals | Worker's error p50 / p99 / max, µs | "
        "time off the processor p50 / p99 / max, µs | cyclictest p50 / p99 / max, µs | "
        "Goal met: error / time off |\n"
        "|---|---|---|---|---|---|---|\n");
    for (const JitterRow& row : rows) {
        const auto within = [&row](const Spread& worker) {
            return !row.realTime     ? QStringLiteral("—")
                   : !row.cyclictest ? QStringLiteral("no cyclictest")
                                     : Met(worker.p99 <= row.cyclictest->p99);
        };
        std::printf("| %s | %u | %zu | %s | %s | %s | %s / %s |\n", qPrintable(row.workerRan),
                    row.stepUs, row.intervals, qPrintable(Figures(row.error)),
                    qPrintable(Figures(row.offProcessor)),
                    row.cyclictest ? qPrintable(Figures(*row.cyclictest)) : "not run",
                    qPrintable(within(row.error)), qPrintable(within(row.offProcessor)));
    }
    return 0;
}
