#include "PlaybackCell.h"

#include <QApplication>
#include <QCheckBox>
#include <QEventLoop>
#include <QLineEdit>
#include <QSpinBox>
#include <QTimer>
#include <stdexcept>

#include "BusyWaits.h"

namespace {

constexpr int kSequenceLength = 8;
constexpr int kRounds = 5;

struct Mark {
    Clock::time_point time;
    uint32_t sent;
};

struct Span {
    Mark start;
    Mark end;
};

Mark Now(TForm1& form) {
    return {Clock::now(), form.SentCount()};
}

std::chrono::milliseconds Milliseconds(Clock::duration span) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(span);
}

void ChoosePath(ShownWindow& window, Path path, uint32_t stepUs) {
    const bool printer = path == Path::PrinterPort;
    window.Child<QLineEdit>("Port")->setText(printer ? "378" : "300");
    window.Child<QCheckBox>("Port7Mode")->setChecked(!printer);
    window.Child<QSpinBox>("Step")->setValue(int(stepUs));
}

// The play loop holds the UI thread until Stop; a timer inside its event
// processing takes the last mark, right after a whole step and its delay.
Span PlayInUiLoop(ShownWindow& window, Clock::duration duration) {
    Mark end{};
    QTimer::singleShot(Milliseconds(duration), [&] {
        end = Now(window.Form());
        window.Click("StopBtn");
    });
    const Mark start = Now(window.Form());
    window.Click("ForwardBtn");
    return {start, end};
}

// Marks the moment the written-byte counter moves, so that the span between
// two marks holds whole steps. Serves the steps a synchronised worker hands
// over meanwhile.
Mark NextByte(TForm1& form) {
    const uint32_t sent = form.SentCount();
    while (form.SentCount() == sent) QApplication::processEvents();
    return Now(form);
}

// The UI thread waits in an event loop, as in the running program, while
// the worker plays. The worker has ended when this returns.
Span PlayOnWorker(ShownWindow& window, bool synchronised, Clock::duration duration) {
    auto* threadBox = window.Child<QCheckBox>("ThreadBox");
    threadBox->setChecked(true);
    window.Child<QCheckBox>("SynchronizeBox")->setChecked(synchronised);
    window.Click("ForwardBtn");
    const Mark start = NextByte(window.Form());
    QEventLoop loop;
    QTimer::singleShot(Milliseconds(duration), &loop, &QEventLoop::quit);
    loop.exec();
    const Mark end = NextByte(window.Form());
    window.Click("StopBtn");
    threadBox->setChecked(false);
    window.Form().WaitForWorkers();
    return {start, end};
}

Span Play(ShownWindow& window, Place place, Clock::duration duration) {
    if (place == Place::UiLoop) return PlayInUiLoop(window, duration);
    return PlayOnWorker(window, place == Place::SynchronisedWorker, duration);
}

}  // namespace

void AddShortSequence(ShownWindow& window) {
    for (int byte = 0; byte < kSequenceLength; ++byte) window.Click("AddBtn");
    window.Child<QSpinBox>("NBytes")->setValue(kSequenceLength);
}

CellFigures MeasureCell(ShownWindow& window, Place place, Path path, uint32_t stepUs,
                        Clock::duration duration) {
    ChoosePath(window, path, stepUs);
    const int32_t loopsPerUs = window.Form().LoopsPerUs();
    const Clock::duration slice = duration / kRounds;
    const auto waitsAlone = [&] {
        return WaitsAloneUsPerByte(path, stepUs, loopsPerUs, slice / 4);
    };
    double waitsBefore = waitsAlone();
    double waitsTotal = waitsBefore;
    std::vector<double> overheads;
    uint32_t bytes = 0;
    double playedUs = 0;
    for (int round = 0; round < kRounds; ++round) {
        const auto [start, end] = Play(window, place, slice);
        const double waitsAfter = waitsAlone();
        const uint32_t roundBytes = end.sent - start.sent;
        if (roundBytes == 0) throw std::runtime_error("no byte was played");
        const double roundUs = Microseconds(end.time - start.time);
        overheads.push_back(roundUs / roundBytes - (waitsBefore + waitsAfter) / 2);
        bytes += roundBytes;
        playedUs += roundUs;
        waitsTotal += waitsAfter;
        waitsBefore = waitsAfter;
    }
    return {1e6 * bytes / playedUs, waitsTotal / (kRounds + 1), Median(overheads)};
}
