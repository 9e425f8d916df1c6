/*
 * Turns measured figures into Markdown tables, printed with printf. Each function writes a
 * heading, a paragraph on the method and a table whose last column compares a ratio with a limit
 * from the constants below. The functions measure nothing and keep no state between them, so their
 * order decides only the order of the report.
 */
#include "TimingReport.h"

#include <QStringList>
#include <cmath>
#include <cstdio>
#include <utility>

#include "Met.h"
#include "Stopwatch.h"

namespace {

// Fractions of 1, multiplied by 100 for the column headings; heading and verdict share one
// constant, so they change together.
constexpr double kCalibrationTolerance = 0.02;
constexpr double kDelayTolerance = 0.03;
constexpr double kUnderLoadTolerance = 0.03;
constexpr double kClockReadShare = 0.05;

// The limit holds on both sides of 1: with a tolerance of 0.02, 0.985 meets it and 1.03 does not.
const char* Within(double ratio, double tolerance) {
    return Met(std::abs(ratio - 1) <= tolerance);
}

}  // namespace

void PrintCalibration(const std::vector<CalibrationRun>& runs) {
    std::printf("### Calibration\n\n");
    std::printf(
        "Each calibration as the program runs it, between two measurements of the same loop "
        "against steady_clock (the median of 20 stretches of 10 ms each); the true rate is their "
        "mean, and where the two part the machine's speed drifted.\n\n");
    std::printf(
        "| run | LoopsPerUs | took ms | clock before / after | ÷ true rate | within ±%.0f %%? "
        "|\n|--:|--:|--:|--:|--:|---|\n",
        kCalibrationTolerance * 100);
    for (size_t run = 0; run < runs.size(); ++run) {
        const CalibrationRun& figure = runs[run];
        // Above 1, the calibration counted more loops per microsecond than the clock shows: 505
        // against a true rate of 500 prints 1.010.
        const double ratio = figure.loopsPerUs / figure.TrueRate();
        std::printf("| %zu | %d | %.0f | %.0f / %.0f | %.3f | %s |\n", run + 1, figure.loopsPerUs,
                    figure.tookMs, figure.clockRateBefore, figure.clockRateAfter, ratio,
                    Within(ratio, kCalibrationTolerance));
    }
    std::printf("\n");
}

void PrintCalibrationUnderLoad(const CalibrationUnderLoad& figures) {
    std::printf("### Calibration on a busy machine\n\n");
    std::printf(
        "Calibrations in turn with the machine to itself and beside %d processor-bound shell "
        "loops (three per online processor), started before each and killed after it; the "
        "medians of those that gave a value.\n\n",
        figures.busyLoops);
    std::printf(
        "| machine | LoopsPerUs, each | median | could not calibrate | took ms, median | ÷ quiet "
        "median | within ±%.0f %%? |\n|---|---|--:|--:|--:|--:|---|\n",
        kUnderLoadTolerance * 100);
    // Median needs at least one value, hence the 0 for an empty series. The quiet row then takes
    // the branch without a median, and a busy median divided by 0 is infinite, which fails the
    // tolerance.
    const double quiet = figures.quiet.loopsPerUs.empty() ? 0 : Median(figures.quiet.loopsPerUs);
    for (const auto& [name, series] :
         {std::pair{"to itself", &figures.quiet}, std::pair{"busy", &figures.loaded}}) {
        QStringList each;
        // These are doubles, so QString::number gives six significant digits: 1234.5 stays as it
        // is, 1234567 becomes 1.23457e+06.
        for (const double loopsPerUs : series->loopsPerUs) each << QString::number(loopsPerUs);
        // With no value there is nothing to compare, so the row counts as not met; tookMs must
        // still hold a time, as its median is printed.
        if (series->loopsPerUs.empty()) {
            std::printf("| %s | — | — | %d | %.0f | — | %s |\n", name, series->failed,
                        Median(series->tookMs), Met(false));
            continue;
        }
        const double median = Median(series->loopsPerUs);
        std::printf("| %s | %s | %.0f | %d | %.0f | %.3f | %s |\n", name,
                    qPrintable(each.join(QStringLiteral(", "))), median, series->failed,
                    Median(series->tookMs), median / quiet,
                    Within(median / quiet, kUnderLoadTolerance));
    }
    std::printf("\n");
}

void PrintDelayAccuracy(const DelayFigures& figures) {
    std::printf("### Delay between bytes against the clock\n\n");
    std::printf(
        "DelayUs(Step) timed with steady_clock right after a calibration; %zu rounds, each with "
        "a calibration of its own and the median of its delays.\n\n",
        figures.rounds.size());
    std::printf(
        "| Step µs | median µs | ÷ Step | lowest / highest round µs | within ±%.0f %%? |\n"
        "|--:|--:|--:|--:|---|\n",
        kDelayTolerance * 100);
    for (const DelayRow& row : figures.rows) {
        // A median of 102 µs at Step 100 gives 1.020, within the 3 %.
        const double ratio = row.medianUs / row.stepUs;
        std::printf("| %u | %.1f | %.3f | %.1f / %.1f | %s |\n", unsigned{row.stepUs}, row.medianUs,
                    ratio, row.lowestUs, row.highestUs, Within(ratio, kDelayTolerance));
    }
    std::printf(
        "\nEach round's LoopsPerUs, and the loop's rate on the clock right after its delays:");
    for (const DelayRound& round : figures.rounds)
        std::printf(" %d / %.0f;", round.loopsPerUs, round.clockRateAfter);
    std::printf("\n\n");
}

void PrintClockReadCost(const ClockReadCost& figures) {
    std::printf("### The clock read once per byte\n\n");
    std::printf(
        "The byte intervals' record of one byte (a steady_clock read and a histogram count) "
        "timed alone, against a whole byte at Step 1 µs on the unsynchronised worker (seven-port "
        "bank 300h, simulated); both on processor time, the median of %d rounds.\n\n",
        figures.rounds);
    // Both are in nanoseconds, so the share is a plain fraction: 40 of 1000 is 0.04, printed as
    // 4.0 % and under the limit. A share equal to the limit does not pass.
    const double share = figures.recordNs / figures.byteNs;
    std::printf(
        "| record ns | byte at Step 1 µs, ns | share | under %.0f %%? |\n|--:|--:|--:|---|\n"
        "| %.1f | %.0f | %.1f %% | %s |\n\n",
        kClockReadShare * 100, figures.recordNs, figures.byteNs, share * 100,
        Met(share < kClockReadShare));
}
