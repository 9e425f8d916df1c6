// Times the control socket as a script sees it: a status request's round
// trip, and a trigger pulse's start after its request and its hold against
// the one asked, on the simulated device with the calibrated wait. Prints
// Markdown. Not a test: the figures depend on the machine.
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <thread>
#include <vector>

#include "control/ControlServer.h"
#include "control/ServedInstrument.h"
#include "playback/Instrument.h"
#include "port/Calibration.h"
#include "port/SimulatedPortIo.h"
#include "port/SpinLoop.h"
#include "process/SchedulingCalls.h"

namespace {

constexpr int kStatusRequests = 5000;
constexpr int kPulsesPerHold = 200;
constexpr uint32_t kHoldsUs[] = {100, 1000, 2000};

int64_t SteadyNs() {
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return int64_t(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// A script's connection with blocking calls, on a thread of its own.
class ScriptEnd {
public:
    explicit ScriptEnd(const QString& path)
        : fd_(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray name = QFile::encodeName(path);
        std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
        connected_ =
            ::connect(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    }
    ~ScriptEnd() { ::close(fd_); }
    bool Connected() const { return connected_; }
    QJsonObject Ask(const QByteArray& request) {
        const QByteArray line = request + '\n';
        for (qsizetype sent = 0; sent < line.size();) {
            const ssize_t n =
                ::send(fd_, line.constData() + sent, size_t(line.size() - sent), MSG_NOSIGNAL);
            if (n <= 0) return {};
            sent += n;
        }
        for (;;) {
            if (const qsizetype end = pending_.indexOf('\n'); end >= 0) {
                const QByteArray reply = pending_.left(end);
                pending_.remove(0, end + 1);
                return QJsonDocument::fromJson(reply).object();
            }
            char chunk[4096];
            const ssize_t n = ::recv(fd_, chunk, sizeof chunk, 0);
            if (n <= 0) return {};
            pending_.append(chunk, n);
        }
    }

private:
    int fd_;
    bool connected_ = false;
    QByteArray pending_;
};

double Quantile(std::vector<double> values, double q) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, size_t(q * double(values.size())))];
}

struct Figures {
    std::vector<double> roundTripUs;
    struct Hold {
        uint32_t holdUs;
        std::vector<double> startUs, errorUs;
        // The same wait timed alone on this thread: the floor of the error.
        std::vector<double> aloneErrorUs;
    };
    std::vector<Hold> holds;
    bool complete = false;
};

void Measure(const QString& path, const std::atomic<int32_t>& loopsPerUs, Figures& figures) {
    ScriptEnd script(path);
    if (!script.Connected()) return;
    for (int i = 0; i < kStatusRequests; ++i) {
        const int64_t sent = SteadyNs();
        if (!script.Ask(R"({"cmd": "status"})").value("ok").toBool()) return;
        figures.roundTripUs.push_back(double(SteadyNs() - sent) / 1000.0);
    }
    for (const uint32_t hold : kHoldsUs) {
        Figures::Hold& row = figures.holds.emplace_back(Figures::Hold{hold, {}, {}, {}});
        for (int i = 0; i < kPulsesPerHold; ++i) {
            const int64_t start = SteadyNs();
            DelayUs(hold, loopsPerUs, nullptr);
            row.aloneErrorUs.push_back(double(SteadyNs() - start) / 1000.0 - double(hold));
        }
        const QByteArray request = QByteArray(R"({"cmd": "pulse", "byte": 5, "hold_us": )") +
                                   QByteArray::number(hold) + '}';
        for (int i = 0; i < kPulsesPerHold; ++i) {
            const int64_t sent = SteadyNs();
            const QJsonObject reply = script.Ask(request);
            if (!reply.value("ok").toBool()) return;
            row.startUs.push_back(double(reply.value("steady_ns").toInteger() - sent) / 1000.0);
            row.errorUs.push_back(reply.value("held_us").toDouble() - double(hold));
        }
    }
    figures.complete = true;
}

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QTemporaryDir runtime;
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    SimulatedPortIo port(SimulatedPortIo::Log::Off);
    Instrument instrument(port, SystemCalibrationClocks(), SystemSchedulingCalls());
    const std::optional<int32_t> loopsPerUs = MeasureLoopsPerUs(SystemCalibrationClocks());
    if (!loopsPerUs) {
        std::fprintf(stderr, "bench_control: could not calibrate\n");
        return 1;
    }
    instrument.SetLoopsPerUs(*loopsPerUs);
    instrument.SetOutput(instrument.IoBaseAt(0x378));
    instrument.Load(QByteArray("\x01\x02\x03\x04", 4));
    ServedInstrument served(instrument, QStringLiteral("378"), QString());
    ControlServer server(served);
    if (QString why; !server.Listen(&why)) {
        std::fprintf(stderr, "bench_control: %s\n", qPrintable(why));
        return 1;
    }
    const std::atomic<int32_t> calibrated{*loopsPerUs};
    Figures figures;
    std::thread script([&] {
        Measure(server.SocketPath(), calibrated, figures);
        QMetaObject::invokeMethod(&app, &QCoreApplication::quit, Qt::QueuedConnection);
    });
    QCoreApplication::exec();
    script.join();
    if (!figures.complete) {
        std::fprintf(stderr, "bench_control: a request failed\n");
        return 1;
    }
    std::printf("### Control socket (%d loops per us)\n\n", *loopsPerUs);
    std::printf("| status round trip | requests | p50 | p99 | max | target p99 |\n");
    std::printf("|---|---|---|---|---|---|\n");
    std::printf("| | %d | %.1f us | %.1f us | %.1f us | < 1000 us |\n\n", kStatusRequests,
                Quantile(figures.roundTripUs, 0.5), Quantile(figures.roundTripUs, 0.99),
                Quantile(figures.roundTripUs, 1.0));
    std::printf(
        "| pulse hold | pulses | start p50 | start p99 | held - hold p50 | p99 | max | the wait "
        "alone: p50 | p99 |\n");
    std::printf("|---|---|---|---|---|---|---|---|---|\n");
    for (const Figures::Hold& row : figures.holds)
        std::printf(
            "| %u us | %d | %.1f us | %.1f us | %.2f us | %.2f us | %.2f us | %.2f us | %.2f us "
            "|\n",
            row.holdUs, kPulsesPerHold, Quantile(row.startUs, 0.5), Quantile(row.startUs, 0.99),
            Quantile(row.errorUs, 0.5), Quantile(row.errorUs, 0.99), Quantile(row.errorUs, 1.0),
            Quantile(row.aloneErrorUs, 0.5), Quantile(row.aloneErrorUs, 0.99));
    return 0;
}
