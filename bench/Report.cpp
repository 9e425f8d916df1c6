#include "Report.h"

#include <algorithm>
#include <cstdio>

namespace {

const char* PlaceName(Place place) {
    switch (place) {
        case Place::UiLoop:
            return "UI loop";
        case Place::SynchronisedWorker:
            return "worker, synchronised";
        case Place::UnsynchronisedWorker:
            return "worker, unsynchronised";
    }
    return "";
}

// The playback's own cost per byte that each place may add to its waits.
double TargetUsPerByte(Place place) {
    switch (place) {
        case Place::UiLoop:
            return 3;
        case Place::SynchronisedWorker:
            return 50;
        case Place::UnsynchronisedWorker:
            return 0.5;
    }
    return 0;
}

const char* Met(bool met) {
    return met ? "yes" : "no";
}

}  // namespace

void PrintPlayback(const PlaybackTable& table) {
    std::printf("### Continuous playback on the simulated port\n\n");
    std::printf(
        "A short sequence played forward over and over, on a window that calibrated itself to "
        "LoopsPerUs = %d. Overhead: the time per byte less the same busy waits timed alone "
        "between rounds of play; the median of the rounds.\n\n",
        table.loopsPerUs);
    std::printf(
        "| place | path | Step µs | bytes/s | waits alone µs/byte | overhead µs/byte | target "
        "µs/byte | met? |\n");
    std::printf("|---|---|--:|--:|--:|--:|--:|---|\n");
    for (const PlaybackRow& row : table.rows) {
        const CellFigures& figures = row.figures;
        const double target = TargetUsPerByte(row.place);
        std::printf("| %s | %s | %u | %.0f | %.2f | %.2f | %.1f | %s |\n", PlaceName(row.place),
                    row.path == Path::PrinterPort ? "printer 378h" : "seven-port 300h",
                    unsigned{row.stepUs}, figures.bytesPerSecond, figures.waitsUsPerByte,
                    figures.overheadUsPerByte, target, Met(figures.overheadUsPerByte <= target));
    }
    std::printf("\n");
}

void PrintCalibration(const CalibrationFigures& figures) {
    std::vector<int32_t> sorted = figures.programRuns;
    std::sort(sorted.begin(), sorted.end());
    const int32_t median = sorted[sorted.size() / 2];
    std::printf("### Calibration\n\n");
    std::printf("| measurement | loop iterations per µs |\n|---|--:|\n");
    for (size_t run = 0; run < figures.programRuns.size(); ++run)
        std::printf("| program, run %zu | %d |\n", run + 1, figures.programRuns[run]);
    std::printf("| program, min / median / max | %d / %d / %d |\n", sorted.front(), median,
                sorted.back());
    std::printf("| steady_clock, SpinLoop(200,000,000), median of 3 | %.1f |\n",
                figures.trueLoopsPerUs);
    std::printf("| program median ÷ steady_clock | %.3f |\n\n", median / figures.trueLoopsPerUs);
}
