/*
 * Measures how much processor time the program uses while its window sits idle, is paused or waits
 * on a worker. One shown window goes through the states in turn, so each row's leave step has to
 * end what its enter step began before the next row starts. Timers on the UI thread read the wall,
 * process and thread clocks at both ends of a span, and the differences become percentages.
 */
#include "IdleCpu.h"

#include <time.h>

#include <QCheckBox>
#include <QEventLoop>
#include <QSpinBox>
#include <QTimer>
#include <chrono>
#include <functional>

#include "PlaybackCell.h"
#include "Stopwatch.h"
#include "WindowDriver.h"

namespace {

constexpr auto kSpan = std::chrono::milliseconds(1000);
constexpr auto kSettle = std::chrono::milliseconds(100);

double Seconds(const timespec& time) {
    return double(time.tv_sec) + double(time.tv_nsec) / 1e9;
}

double ProcessCpuSeconds() {
    timespec time{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &time);
    return Seconds(time);
}

struct CpuMark {
    Clock::time_point wall;
    double process;
    double thread;
};

CpuMark Now() {
    return {Clock::now(), ProcessCpuSeconds(), ThreadCpuMicroseconds() / 1e6};
}

// Takes the marks from timers on the UI thread, so that a state whose loop
// holds the UI thread inside a click is measured from within it. `enter`
// brings the window into the state (it may not return until `leave`).
IdleCpuRow Measure(const QString& state, ShownWindow& window, const std::function<void()>& enter,
                   const std::function<void()>& leave) {
    CpuMark start{};
    CpuMark end{};
    QEventLoop loop;
    QTimer::singleShot(kSettle, [&] { start = Now(); });
    QTimer::singleShot(kSettle + kSpan, [&] {
        // Marked before leave(), so that the cost of stopping stays out of the span.
        end = Now();
        leave();
        loop.quit();
    });
    enter();
    // If enter() blocked, both timers fired inside it and quit() has already run; that has no
    // effect on a loop not yet started, so exec() here would wait forever.
    if (end.wall == Clock::time_point{}) loop.exec();
    window.Form().WaitForWorkers();
    const double wall = Microseconds(end.wall - start.wall) / 1e6;
    // Process time adds up all threads, so its share can pass 100: 1.5 s used in 1 s of wall time
    // gives 150.
    return {state, 100 * (end.process - start.process) / wall,
            100 * (end.thread - start.thread) / wall};
}

}  // namespace

std::vector<IdleCpuRow> MeasureIdleCpu() {
    ShownWindow window;
    AddShortSequence(window);
    window.Child<QSpinBox>("Step")->setValue(1000);
    auto* threadBox = window.Child<QCheckBox>("ThreadBox");
    const auto tick = [threadBox](bool ticked) { threadBox->setChecked(ticked); };
    const auto pause = [&window] { window.Click("PauseBtn"); };
    const auto stop = [&window] { window.Click("StopBtn"); };
    std::vector<IdleCpuRow> rows;
    rows.push_back(Measure(
        "window shown, nothing playing", window, [] {}, [] {}));
    rows.push_back(Measure(
        "Thrd ticked, nothing playing", window, [&] { tick(true); }, [&] { tick(false); }));
    rows.push_back(Measure(
        "UI loop paused", window,
        [&] {
            // Armed before the click, which does not return until Stop; at 50 ms the pause comes
            // ahead of the start mark at 100 ms.
            QTimer::singleShot(kSettle / 2, pause);
            window.Click("ForwardBtn");
        },
        stop));
    rows.push_back(Measure(
        "worker paused, backward loop waiting on it", window,
        [&] {
            tick(true);
            window.Child<QCheckBox>("SynchronizeBox")->setChecked(false);
            QTimer::singleShot(kSettle / 2, pause);
            window.Click("BackwardBtn");
        },
        [&] {
            stop();
            tick(false);
        }));
    rows.push_back(Measure(
        "worker playing (Step 1000 µs, unsynchronised), backward loop waiting on it", window,
        [&] {
            tick(true);
            window.Child<QCheckBox>("SynchronizeBox")->setChecked(false);
            window.Click("BackwardBtn");
        },
        [&] {
            stop();
            tick(false);
        }));
    return rows;
}
