#include "WorkerJitter.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryFile>
#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <thread>

#include "BusyLoops.h"
#include "Stopwatch.h"
#include "playback/Instrument.h"
#include "port/SimulatedPortIo.h"

namespace {

constexpr int kSeconds = 5;
constexpr uint16_t kBase = 0x378;
constexpr int kRealTimeLimit = 10;
// cyclictest's histogram: one bucket a microsecond up to 100 ms.
constexpr int kHistogramUs = 100'000;

// When a byte's write reached the port: on the steady clock, and in the
// processor time of the thread that wrote it.
struct Stamp {
    Clock::time_point wall;
    double cpuUs = 0;
};

// The simulated port, each byte's write to the data register stamped by the
// thread that writes it.
class StampingPort : public SimulatedPortIo {
public:
    StampingPort() : SimulatedPortIo(Log::Off) { stamps_.reserve(4'000'000); }

    void PortOut(uint16_t address, uint8_t value) override {
        if (address == kBase && stamps_.size() < stamps_.capacity())
            stamps_.push_back({Clock::now(), ThreadCpuMicroseconds()});
        SimulatedPortIo::PortOut(address, value);
    }
    std::vector<Stamp> Take() {
        std::vector<Stamp> taken(stamps_);
        stamps_.clear();
        return taken;
    }

private:
    std::vector<Stamp> stamps_;
};

// The system's own calls, with RLIMIT_RTPRIO as an administrator would set
// it for the program: the benchmark itself runs as root.
SchedulingCalls Granting(rlim_t rtprio) {
    SchedulingCalls calls = SystemSchedulingCalls();
    calls.softLimit = [rtprio](int resource) {
        return resource == RLIMIT_RTPRIO ? rtprio : RLIM_INFINITY;
    };
    return calls;
}

double Percentile(const std::vector<double>& sorted, double share) {
    return sorted[std::min(sorted.size() - 1, size_t(double(sorted.size()) * share))];
}

Spread SpreadOf(std::vector<double> values) {
    if (values.empty()) return {};
    std::sort(values.begin(), values.end());
    return {Percentile(values, 0.5), Percentile(values, 0.99), values.back()};
}

// Each interval's value of `measure`, from the stamps of its two ends.
template <typename Measure>
Spread IntervalSpread(const std::vector<Stamp>& stamps, Measure measure) {
    std::vector<double> values;
    for (size_t i = 1; i < stamps.size(); ++i) values.push_back(measure(stamps[i - 1], stamps[i]));
    return SpreadOf(std::move(values));
}

// cyclictest at the worker's priority, for as long as it plays; its
// histogram goes to `histogram`.
void StartCyclictest(QProcess& cyclictest, bool realTime, uint32_t intervalUs,
                     const QString& histogram) {
    QStringList arguments{"-q",
                          "-D",
                          QString::number(kSeconds),
                          "-i",
                          QString::number(intervalUs),
                          "-h",
                          QString::number(kHistogramUs),
                          "--histfile=" + histogram};
    if (realTime) {
        arguments << "-m"
                  << "--policy=fifo"
                  << "-p" << QString::number(kRealTimeLimit);
        cyclictest.start("cyclictest", arguments);
    } else {
        // The worker's nice value.
        arguments << "--policy=other"
                  << "-p"
                  << "0";
        cyclictest.start("nice",
                         QStringList{"-n", QString::number(kWorkerNice), "cyclictest"} + arguments);
    }
}

// The histogram's lines "bucket count"; its overflows count as beyond its
// last bucket, its "# Max Latencies:" is the largest.
std::optional<Spread> HistogramSpread(const QString& histogram) {
    QFile file(histogram);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    std::vector<std::pair<int, uint64_t>> buckets;
    uint64_t total = 0;
    double max = 0;
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (line.startsWith("# Histogram Overflows:")) {
            const uint64_t overflows = line.mid(22).trimmed().toULongLong();
            buckets.emplace_back(kHistogramUs, overflows);
            total += overflows;
        } else if (line.startsWith("# Max Latencies:")) {
            max = line.mid(16).trimmed().toDouble();
        } else if (!line.startsWith('#')) {
            const QList<QByteArray> fields = line.simplified().split(' ');
            if (fields.size() < 2) continue;
            buckets.emplace_back(fields[0].toInt(), fields[1].toULongLong());
            total += buckets.back().second;
        }
    }
    if (total == 0) return std::nullopt;
    std::sort(buckets.begin(), buckets.end());
    const auto percentile = [&](double share) {
        const uint64_t wanted = uint64_t(std::ceil(double(total) * share));
        uint64_t seen = 0;
        for (const auto& [bucket, count] : buckets)
            if ((seen += count) >= wanted) return std::min(double(bucket), max);
        return max;
    };
    return Spread{percentile(0.5), percentile(0.99), max};
}

JitterRow Play(int32_t loopsPerUs, bool realTime, uint32_t stepUs) {
    StampingPort port;
    Instrument instrument(port, SystemCalibrationClocks(), Granting(realTime ? kRealTimeLimit : 0));
    instrument.SetOutput(instrument.IoBaseAt(kBase));
    instrument.SetBusyTest(false);
    instrument.SetAckTest(false);
    instrument.SetLoopsPerUs(loopsPerUs);
    instrument.AddBytes(QByteArray("\x01\x02\x04\x08", 4));
    instrument.SetCycleLength(4);
    instrument.SetStepUs(int32_t(stepUs));
    instrument.SetSynchronized(false);
    instrument.Start();
    port.Take();

    QTemporaryFile histogram;
    if (!histogram.open()) throw std::runtime_error("cannot make a temporary file");
    QProcess cyclictest;
    StartCyclictest(cyclictest, realTime, stepUs, histogram.fileName());
    const bool started = cyclictest.waitForStarted();
    instrument.PlayForward();
    instrument.PlayOnWorker();
    std::this_thread::sleep_for(std::chrono::seconds(kSeconds));
    // No Stop's byte: it would come from this thread while the worker plays.
    instrument.EndPlaying();
    instrument.EndWorkers();
    if (started) cyclictest.waitForFinished((kSeconds + 30) * 1000);
    const std::vector<Stamp> stamps = port.Take();
    return {.realTime = realTime,
            .stepUs = stepUs,
            .workerRan = instrument.WorkerScheduling()->Describe(),
            .intervals = stamps.empty() ? 0 : stamps.size() - 1,
            .error = IntervalSpread(stamps,
                                    [stepUs](const Stamp& from, const Stamp& to) {
                                        return Microseconds(to.wall - from.wall) - stepUs;
                                    }),
            .offProcessor = IntervalSpread(stamps,
                                           [](const Stamp& from, const Stamp& to) {
                                               return Microseconds(to.wall - from.wall) -
                                                      (to.cpuUs - from.cpuUs);
                                           }),
            .cyclictest = started && cyclictest.exitCode() == 0
                              ? HistogramSpread(histogram.fileName())
                              : std::nullopt};
}

}  // namespace

std::vector<JitterRow> MeasureWorkerJitter() {
    StampingPort quiet;
    Instrument calibrating(quiet, SystemCalibrationClocks(), Granting(0));
    const std::optional<int32_t> loopsPerUs = calibrating.Calibrate();
    if (!loopsPerUs) throw std::runtime_error("the machine is too busy to be calibrated");
    const BusyLoops load(1);
    std::vector<JitterRow> rows;
    for (const bool realTime : {false, true})
        for (const uint32_t stepUs : {100U, 1000U})
            rows.push_back(Play(*loopsPerUs, realTime, stepUs));
    return rows;
}
