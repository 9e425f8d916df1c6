#include "GoalReport.h"

#include <QFile>
#include <cstdio>

#include "Met.h"

namespace {

void Row(const char* goal, const QString& figure, const QString& floor, double ratio,
         const char* target, bool met) {
    std::printf("| %s | %s | %s | %.2f | %s | %s |\n", goal, qPrintable(figure), qPrintable(floor),
                ratio, target, Met(met));
}

QString Us(double us) {
    return QStringLiteral("%1 µs").arg(us, 0, 'f', 2);
}

QString Ms(double ms) {
    return QStringLiteral("%1 ms").arg(ms, 0, 'f', 3);
}

const CellFigures& Cell(const PlaybackTable& table, Place place, Path path) {
    for (const PlaybackRow& row : table.rows)
        if (row.place == place && row.path == path && row.stepUs == 1) return row.figures;
    throw std::runtime_error("no playback row at Step 1");
}

void PrintPlaybackGoals(const PlaybackTable& table, const PlaybackFloors& floors) {
    for (Path path : {Path::PrinterPort, Path::SevenPorts}) {
        const bool printer = path == Path::PrinterPort;
        const double sync = Cell(table, Place::SynchronisedWorker, path).overheadUsPerByte;
        Row(printer ? "synchronised worker, printer 378h, Step 1: overhead per byte"
                    : "synchronised worker, seven-port 300h, Step 1: overhead per byte",
            Us(sync), Us(floors.handOverUs) + " (one blocking hand-over)", sync / floors.handOverUs,
            "≤ 1.5", sync <= 1.5 * floors.handOverUs);
        const double loop = Cell(table, Place::UiLoop, path).overheadUsPerByte;
        Row(printer ? "UI loop, printer 378h, Step 1: overhead per byte"
                    : "UI loop, seven-port 300h, Step 1: overhead per byte",
            Us(loop), Us(floors.idlePassUs) + " (one idle event-loop pass)",
            loop / floors.idlePassUs, "≤ 1.5", loop <= 1.5 * floors.idlePassUs);
    }
    const double rate = Cell(table, Place::UnsynchronisedWorker, Path::SevenPorts).bytesPerSecond;
    std::printf(
        "| unsynchronised worker, seven-port 300h, Step 1: bytes/s | %.0f | 1,000,000 (Step "
        "alone) | %.2f | ≥ 850,000 bytes/s | %s |\n",
        rate, rate / 1e6, Met(rate >= 850000));
}

void PrintSwitchedGoal(const SwitchedCost& cost, const char* on, const char* off) {
    const double ratio = cost.onBytesPerSecond / cost.offBytesPerSecond;
    std::printf(
        "| unsynchronised worker, seven-port 300h, Step 1, every byte a change: bytes/s %s | "
        "%.0f | %.0f (%s) | %.3f | ≥ 0.95 | %s |\n",
        on, cost.onBytesPerSecond, cost.offBytesPerSecond, off, ratio, Met(ratio >= 0.95));
}

void PrintGridGoals(const GridEditFigures& grid) {
    const auto frame = [&](const QString& goal, double ms) {
        Row(qPrintable(goal), Ms(ms), QStringLiteral("16 ms (one frame)"), ms / 16, "< 16 ms",
            ms < 16);
    };
    const QString list = QStringLiteral(", list of %L1").arg(grid.listLength);
    frame(QStringLiteral("grid: a flip, up to the repaint") + list, grid.flipMs);
    frame(QStringLiteral("grid: a paint of %1 cells, up to the repaint").arg(grid.paintedCells) +
              list,
          grid.paintMs);
    frame(QStringLiteral("grid: %L1 columns inverted, up to the repaint").arg(grid.rangeColumns) +
              list,
          grid.rangeMs);
}

void PrintEditGoals(const GoalFigures& goals) {
    const EditFigures& small = goals.edits.front();
    const EditFigures& large = goals.edits.back();
    const QString floor = QStringLiteral("the same on a list of %1").arg(small.listLength);
    const auto edit = [&](const char* goal, double largeUs, double smallUs) {
        Row(goal, Us(largeUs), Us(smallUs) + ", " + floor, largeUs / smallUs, "≤ 3",
            largeUs <= 3 * smallUs);
    };
    edit("Add on a list of 100,000", large.addUs, small.addUs);
    edit("Delete of the first item, list of 100,000", large.deleteFirstUs, small.deleteFirstUs);
    edit("Delete of the middle item, list of 100,000", large.deleteMiddleUs, small.deleteMiddleUs);
    edit("Delete of the last item, list of 100,000", large.deleteLastUs, small.deleteLastUs);
    edit("bit edit, list of 100,000", large.bitEditUs, small.bitEditUs);
    const auto addTime = [](const char* goal, double us) {
        std::printf("| %s | %s | 100 µs | %.2f | < 100 µs | %s |\n", goal, qPrintable(Us(us)),
                    us / 100, Met(us < 100));
    };
    addTime("Add on a list of 100,000: the click's handler", large.addHandlerUs);
    addTime("Add on a list of 100,000: up to the repaint", large.addUs);
    const FillFigures& fill = goals.fill;
    Row("fill to 100,001 by Add: an Add in the last tenth", Us(fill.lastTenthUsPerAdd),
        Us(fill.firstTenthUsPerAdd) + " in the first tenth",
        fill.lastTenthUsPerAdd / fill.firstTenthUsPerAdd, "≤ 1.5 (linear)",
        fill.lastTenthUsPerAdd <= 1.5 * fill.firstTenthUsPerAdd);
}

void PrintFileGoals(const FileTimes& files) {
    Row("Save of 100,001 bytes, the click", Ms(files.saveMs),
        Ms(files.plainWriteMs) + " (QSaveFile)", files.saveMs / files.plainWriteMs, "≤ 2",
        files.saveMs <= 2 * files.plainWriteMs);
    Row("Load of 100,001 bytes, the click", Ms(files.loadMs),
        Ms(files.plainReadMs) + " (QFile read)", files.loadMs / files.plainReadMs, "≤ 2",
        files.loadMs <= 2 * files.plainReadMs);
    std::printf("| Load, Save: up to the list's repaint | %s, %s | | | | |\n",
                qPrintable(Ms(files.loadPaintedMs)), qPrintable(Ms(files.savePaintedMs)));
    std::printf("| saved file identical to the loaded one | %s | | | yes | %s |\n",
                Met(files.sameBytes), Met(files.sameBytes));
}

void PrintOtherGoals(const GoalFigures& goals) {
    const EventLatency& latency = goals.latency;
    std::printf(
        "| event latency while the worker plays (Step 1, seven-port), 90th percentile of %d | %s "
        "(median %s, max %s) | 16 ms (one frame) | %.3f | < 16 ms | %s |\n",
        latency.events, qPrintable(Ms(latency.p90Ms)), qPrintable(Ms(latency.medianMs)),
        qPrintable(Ms(latency.maxMs)), latency.p90Ms / 16, Met(latency.p90Ms < 16));
    const EventLatency& flooded = goals.floodedLatency;
    std::printf(
        "| the same while a client floods the control socket with `status` (%.0f replies/s) | %s "
        "(median %s, max %s) | 16 ms (one frame) | %.3f | < 16 ms | %s |\n",
        flooded.repliesPerS, qPrintable(Ms(flooded.p90Ms)), qPrintable(Ms(flooded.medianMs)),
        qPrintable(Ms(flooded.maxMs)), flooded.p90Ms / 16, Met(flooded.p90Ms < 16));
    const StartupTimes& startup = goals.startup;
    const double floor = startup.calibrationMs + startup.emptyWindowMs;
    Row("start-up to the first painted window", Ms(startup.windowMs),
        Ms(startup.calibrationMs) + " calibration + " + Ms(startup.emptyWindowMs) + " empty window",
        startup.windowMs / floor, "≤ 1.5", startup.windowMs <= 1.5 * floor);
}

void PrintIdle(const std::vector<IdleCpuRow>& rows) {
    std::printf("### Processor use while nothing steps\n\n");
    std::printf(
        "Processor time over one second as a share of it, from the UI thread's own timers. The "
        "last row has a worker playing: its busy delay is the process's time, the UI thread's "
        "share is the goal there.\n\n");
    std::printf("| state | process | UI thread | target | met? |\n|---|--:|--:|--:|---|\n");
    for (const IdleCpuRow& row : rows) {
        const bool playing = row.state.startsWith("worker playing");
        const double goal = playing ? row.uiThreadPercent : row.processPercent;
        std::printf("| %s | %.2f %% | %.2f %% | < 1 %% | %s |\n", qPrintable(row.state),
                    row.processPercent, row.uiThreadPercent, Met(goal < 1));
    }
    std::printf("\n");
}

void PrintEdits(const GoalFigures& goals) {
    std::printf("### Edits through the window\n\n");
    std::printf(
        "Each a median of 101 clicks, in processor time of the UI thread up to the repaint that "
        "follows (on a shared machine the wall time of so short a span mostly measures the wait "
        "for a processor); the fill's tenths likewise. Fill: %d Adds, each with its repaint, in "
        "%.0f ms of wall time.\n\n",
        goals.fill.adds, goals.fill.totalMs);
    std::printf(
        "| list length | Add µs | Add's handler alone µs | Delete first µs | Delete middle µs | "
        "Delete last µs | bit edit µs |\n|--:|--:|--:|--:|--:|--:|--:|\n");
    for (const EditFigures& row : goals.edits)
        std::printf("| %d | %.1f | %.1f | %.1f | %.1f | %.1f | %.1f |\n", row.listLength, row.addUs,
                    row.addHandlerUs, row.deleteFirstUs, row.deleteMiddleUs, row.deleteLastUs,
                    row.bitEditUs);
    std::printf("\n");
}

}  // namespace

QString LoadAverage() {
    QFile file(QStringLiteral("/proc/loadavg"));
    if (!file.open(QIODevice::ReadOnly)) return QStringLiteral("unknown");
    return QString::fromLatin1(file.readAll()).section(u' ', 0, 2);
}

void PrintGoals(const PlaybackTable& playback, const GoalFigures& goals) {
    std::printf("### Goals against floors measured in the same run\n\n");
    std::printf("| goal | figure | floor | ratio | target | met? |\n|---|--:|--:|--:|--:|---|\n");
    PrintPlaybackGoals(playback, goals.floors);
    PrintSwitchedGoal(goals.deviceView, "with the device view open", "view closed");
    PrintSwitchedGoal(goals.record, "while recording", "not recording");
    PrintEditGoals(goals);
    PrintGridGoals(goals.grid);
    PrintFileGoals(goals.files);
    PrintOtherGoals(goals);
    std::printf("\n");
    PrintEdits(goals);
    PrintIdle(goals.idle);
}
