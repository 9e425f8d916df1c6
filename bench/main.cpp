// Times continuous playback, the byte file, the settings file, the edits,
// the start-up and the idle states through the real window on the simulated
// port, and prints the figures beside their targets and the floors measured
// in the same run as Markdown. Not a test: the
// figures depend on the machine.
#include <QApplication>
#include <cstdio>

#include "GoalReport.h"
#include "Report.h"

namespace {

constexpr auto kCellDuration = std::chrono::seconds(1);
constexpr uint32_t kStepsUs[] = {1, 10, 100, 1000};

constexpr int32_t kShortList = 10;
constexpr int32_t kLongList = 100000;

// One window for every row: it calibrates itself once, so all rows wait
// with the same LoopsPerUs.
PlaybackTable MeasurePlayback(PlaybackFloors& floors) {
    ShownWindow window;
    AddShortSequence(window);
    floors = MeasurePlaybackFloors(window);
    PlaybackTable table{window.Form().LoopsPerUs(), {}};
    for (Place place : {Place::UiLoop, Place::SynchronisedWorker, Place::UnsynchronisedWorker})
        for (Path path : {Path::PrinterPort, Path::SevenPorts})
            for (uint32_t step : kStepsUs)
                table.rows.push_back(
                    {place, path, step, MeasureCell(window, place, path, step, kCellDuration)});
    return table;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString loadBefore = LoadAverage();
    GoalFigures goals{};
    const PlaybackTable playback = MeasurePlayback(goals.floors);
    goals.deviceView = MeasureDeviceViewCost(kCellDuration);
    goals.record = MeasureRecordCost(kCellDuration);
    goals.files = MeasureFileTimes();
    goals.edits = MeasureEdits({kShortList, kLongList});
    goals.fill = MeasureFillByAdd();
    goals.grid = MeasureGridEdits(kLongList);
    goals.latency = MeasureEventLatency();
    goals.floodedLatency = MeasureEventLatency(true);
    goals.idle = MeasureIdleCpu();
    goals.startup = MeasureStartup();
    const SettingsTimes settings = MeasureSettingsTimes();
    std::printf("Load average before: %s; after: %s\n\n", qPrintable(loadBefore),
                qPrintable(LoadAverage()));
    PrintGoals(playback, goals);
    PrintPlayback(playback);
    PrintSettingsTimes(settings);
    return 0;
}
