/*
 * Each run times the main window up to its first paint, then a calibration alone, then a bare
 * QWidget up to its first paint; each of the three is reduced to its median over the runs. The
 * paint is caught by a filter on the application while the event loop is pumped, so a QApplication
 * must already exist. Going through all three in each run spreads a drift in the machine's speed
 * over them alike.
 */
#include "StartupTime.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <functional>
#include <memory>

#include "Stopwatch.h"
#include "WindowDriver.h"
#include "port/Calibration.h"

namespace {

constexpr int kRuns = 5;

// Notes the first paint of a top-level window.
class FirstPaint : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const auto* widget = qobject_cast<QWidget*>(watched);
        if (event->type() == QEvent::Paint && widget && widget->isWindow() && !painted)
            painted = Clock::now();
        // False passes the event on, so the window still paints; the time noted is the paint
        // event's arrival, not its end.
        return false;
    }
    std::optional<Clock::time_point> painted;
};

// Makes a window with `make` and runs the event loop until it has painted.
double MsToFirstPaint(const std::function<std::shared_ptr<void>()>& make) {
    FirstPaint watch;
    qApp->installEventFilter(&watch);
    const Clock::time_point start = Clock::now();
    // Held to the end: a window dropped at once would never paint, and the loop below would keep
    // waiting.
    const std::shared_ptr<void> window = make();
    while (!watch.painted) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    qApp->removeEventFilter(&watch);
    return Microseconds(*watch.painted - start) / 1000;
}

}  // namespace

StartupTimes MeasureStartup() {
    std::vector<double> windows;
    std::vector<double> calibrations;
    std::vector<double> empties;
    for (int run = 0; run < kRuns; ++run) {
        // A fresh settings file each time, so the window calibrates itself.
        windows.push_back(MsToFirstPaint([] { return std::make_shared<ShownWindow>(); }));
        const Clock::time_point start = Clock::now();
        MeasureLoopsPerUs(SystemCalibrationClocks());
        calibrations.push_back(Microseconds(Clock::now() - start) / 1000);
        empties.push_back(MsToFirstPaint([] {
            auto widget = std::make_shared<QWidget>();
            widget->show();
            return widget;
        }));
    }
    return {Median(windows), Median(calibrations), Median(empties)};
}
