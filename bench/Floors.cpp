/*
 * Alternates rounds of blocking calls from a fresh worker thread with rounds of empty event
 * passes, and takes the median of each.
 */
#include "Floors.h"

#include <QApplication>
#include <QEventLoop>
#include <QMetaObject>
#include <thread>

#include "Stopwatch.h"

namespace {

constexpr int kRounds = 9;
constexpr int kHandOvers = 2000;
constexpr int kIdlePasses = 20000;

double HandOverUs(QObject& uiContext) {
    QEventLoop loop;
    double us = 0;
    std::thread worker([&] {
        const Clock::time_point start = Clock::now();
        for (int i = 0; i < kHandOvers; ++i)
            QMetaObject::invokeMethod(
                &uiContext, [] {}, Qt::BlockingQueuedConnection);
        us = Microseconds(Clock::now() - start) / kHandOvers;
        // Queued, so that the loop is ended on the UI thread. That thread is already inside exec
        // by now, as the blocking calls before could not have returned otherwise.
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    loop.exec();
    // Joined before us is read and before the locals the worker refers to go.
    worker.join();
    return us;
}

double IdlePassUs() {
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < kIdlePasses; ++i) QApplication::processEvents();
    return Microseconds(Clock::now() - start) / kIdlePasses;
}

}  // namespace

PlaybackFloors MeasurePlaybackFloors(ShownWindow& window) {
    std::vector<double> handOvers;
    std::vector<double> idlePasses;
    for (int round = 0; round < kRounds; ++round) {
        handOvers.push_back(HandOverUs(window.Form()));
        idlePasses.push_back(IdlePassUs());
    }
    return {Median(handOvers), Median(idlePasses)};
}
