#include "EventLatency.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QEventLoop>
#include <QLineEdit>
#include <QMetaObject>
#include <QSpinBox>
#include <QTimer>
#include <algorithm>
#include <memory>

#include "PlaybackCell.h"
#include "StatusFlood.h"
#include "Stopwatch.h"

namespace {

constexpr int kEvents = 500;
constexpr auto kGap = std::chrono::milliseconds(2);

}  // namespace

EventLatency MeasureEventLatency(bool flooded) {
    ShownWindow window;
    AddShortSequence(window);
    window.Child<QLineEdit>("Port")->setText("300");
    window.Child<QCheckBox>("Port7Mode")->setChecked(true);
    window.Child<QSpinBox>("Step")->setValue(1);
    window.Child<QCheckBox>("ThreadBox")->setChecked(true);
    window.Child<QCheckBox>("SynchronizeBox")->setChecked(false);
    window.Click("ForwardBtn");

    // The window listens beside its settings once shown.
    std::unique_ptr<StatusFlood> flood;
    if (flooded)
        flood = std::make_unique<StatusFlood>(QStringLiteral("%1/velmara/%2.sock")
                                                  .arg(qEnvironmentVariable("XDG_RUNTIME_DIR"))
                                                  .arg(QCoreApplication::applicationPid()));
    const Clock::time_point start = Clock::now();
    std::vector<double> latencies;
    QEventLoop loop;
    QTimer poster;
    poster.setInterval(kGap);
    QObject::connect(&poster, &QTimer::timeout, &loop, [&] {
        const Clock::time_point posted = Clock::now();
        QMetaObject::invokeMethod(
            &window.Form(),
            [&, posted] {
                latencies.push_back(Microseconds(Clock::now() - posted) / 1000);
                if (int(latencies.size()) == kEvents) loop.quit();
            },
            Qt::QueuedConnection);
    });
    poster.start();
    loop.exec();
    poster.stop();
    const double repliesPerS =
        flood ? double(flood->Replies()) * 1e6 / Microseconds(Clock::now() - start) : 0;
    flood.reset();
    const uint32_t sent = window.Form().SentCount();
    window.Click("StopBtn");
    window.Child<QCheckBox>("ThreadBox")->setChecked(false);
    window.Form().WaitForWorkers();
    if (sent < 1000) throw std::runtime_error("the worker hardly played");

    std::sort(latencies.begin(), latencies.end());
    const auto at = [&](double share) { return latencies[size_t(share * (latencies.size() - 1))]; };
    if (flooded && repliesPerS < 1000) throw std::runtime_error("the flood was hardly answered");
    return {kEvents, at(0.5), at(0.9), latencies.back(), repliesPerS};
}
