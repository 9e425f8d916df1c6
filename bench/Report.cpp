/*
 * Turns measured playback and settings-file times into Markdown tables on standard output.
 * Playback rows are judged against a target that depends only on the place of play, while the
 * settings times are reduced to costs per name and megabytes per second. Nothing is measured here;
 * the figures arrive complete in the tables passed in.
 */
#include "Report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Met.h"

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
    // Reached only by a value outside the enumerators.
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
        // The verdict uses the unrounded overhead, so 3.004 against a target of 3 prints as 3.00
        // and still reads "no".
        std::printf("| %s | %s | %u | %.0f | %.2f | %.2f | %.1f | %s |\n", PlaceName(row.place),
                    row.path == Path::PrinterPort ? "printer 378h" : "seven-port 300h",
                    unsigned{row.stepUs}, figures.bytesPerSecond, figures.waitsUsPerByte,
                    figures.overheadUsPerByte, target, Met(figures.overheadUsPerByte <= target));
    }
    std::printf("\n");
}

void PrintSettingsTimes(const SettingsTimes& times) {
    std::printf("\n### Settings file\n\n");
    std::printf(
        "Start: the window made and shown, the file read twice; close: the file written with "
        "the history as read; rewrite: closed with the history's first name changed. Medians "
        "of 3.\n\n");
    std::printf(
        "| history names | start ms | close ms | rewrite ms | start µs/name | rewrite "
        "µs/name |\n|--:|--:|--:|--:|--:|--:|\n");
    for (const HistoryTimes& row : times.history) {
        std::printf("| %d | %.1f | %.1f | %.1f | %.2f | %.2f |\n", row.names, row.startMs,
                    row.closeMs, row.rewriteMs, 1000 * row.startMs / row.names,
                    1000 * row.rewriteMs / row.names);
    }
    // The list must not be empty, and must run from the shortest history to the longest for the
    // ratio below to mean what its text says.
    const HistoryTimes& fewest = times.history.front();
    const HistoryTimes& most = times.history.back();
    // Scales a ratio of total times to one of times per name: with 1,000 and 20,000 names this is
    // 0.05, so a start that grows from 10 ms to 200 ms gives 20 × 0.05 = 1.0.
    const double perName = double(fewest.names) / most.names;
    std::printf(
        "\nCost per name at %d names ÷ at %d names (1.0 is linear): start %.2f, rewrite "
        "%.2f.\n\n",
        most.names, fewest.names, most.startMs / fewest.startMs * perName,
        most.rewriteMs / fewest.rewriteMs * perName);
    const LargeFileTimes& large = times.largeFile;
    // The factor 1000 turns milliseconds into seconds, and the start's 2000 also counts the second
    // read: 16 MB in 400 ms is 80 MB/s.
    std::printf(
        "A file of %.1f MB: start %.0f ms (read twice: %.0f MB/s), close %.0f ms (%.0f MB/s).\n",
        large.megabytes, large.startMs, large.megabytes * 2000 / large.startMs, large.closeMs,
        large.megabytes * 1000 / large.closeMs);
}
