#include "headless/HeadlessPlay.h"

#include <QCoreApplication>
#include <QTimer>
#include <cstdio>
#include <memory>
#include <optional>
#include <stdexcept>

#include "headless/HeadlessExit.h"
#include "headless/HeadlessPort.h"
#include "headless/PlayProgress.h"
#include "headless/StoredPlaySettings.h"
#include "playback/Player.h"
#include "playback/PortThread.h"
#include "port/ByteWriter.h"
#include "port/Calibration.h"
#include "port/PrinterPort.h"
#include "process/SettingsFilePath.h"
#include "process/TerminationSignals.h"
#include "sequence/ByteFile.h"
#include "sequence/ByteFileMessages.h"
#include "sequence/ByteSequence.h"
#include "settings/NumberText.h"
#include "sevenport/PortSelection.h"
#include "util/PostedCalls.h"

namespace {

void Report(const QString& text) {
    std::fprintf(stderr, "%s: %s\n", qPrintable(QCoreApplication::applicationName()),
                 qPrintable(text));
}

// As the window's start-up takes it: measured anew while the stored text is
// still the design's.
int32_t LoopsPerUsFrom(const QString& speedText) {
    if (speedText == QLatin1String(kUncalibratedSpeed)) return MeasureLoopsPerUs();
    return RequireWholeNumber(speedText.toStdString());
}

// One play, from the window's start-up to its close.
class Play {
public:
    Play(PortIo& port, const PlayOptions& options, const StoredPlaySettings& stored, uint16_t base,
         int32_t loopsPerUs, const QByteArray& bytes)
        : port_(port),
          writer_(port, portSel_),
          player_(sequence_, writer_),
          base_(base),
          backward_(options.backward),
          limit_(options.limit) {
        writer_.PortAddr = base;
        writer_.LoopsPerUs = loopsPerUs;
        writer_.Busy = options.busy.value_or(stored.busy);
        writer_.Ack = options.ack.value_or(stored.ack);
        sequence_.Append(
            {reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size())});
        const int32_t cycleLength = options.bytesPerCycle.value_or(stored.bytesPerCycle);
        player_.SetCycleLength(cycleLength);
        player_.SetStepUs(options.stepUs.value_or(stored.stepUs));
        player_.SetSynchronized(false);
        player_.WhenDeviceGone([this](const std::string& error) {
            mainCalls_.Post([this, text = QString::fromStdString(error)] {
                Report(text);
                End(kExitError);
            });
        });
        if (limit_.kind == PlayLimit::Kind::Bytes || limit_.kind == PlayLimit::Kind::Cycles) {
            const uint64_t steps = limit_.kind == PlayLimit::Kind::Bytes
                                       ? limit_.count
                                       : limit_.count * uint64_t(cycleLength);
            player_.EndPlayingAfter(steps, [this] { mainCalls_.Post([this] { End(kExitDone); }); });
        }
    }

    int Run(TerminationSignals& termination) {
        termination.Forward([this] { End(kExitInterrupted); });
        InitPrinterPorts(port_);
        writer_.WriteByte(0);
        if (backward_)
            player_.PlayBackward();
        else
            player_.PlayForward();
        auto worker = std::make_unique<TPortThread>(player_, writer_);
        if (limit_.kind == PlayLimit::Kind::Seconds)
            QTimer::singleShot(int(limit_.seconds * 1000), qApp, [this] { End(kExitDone); });
        std::optional<PlayProgress> progress;
        if (PlayProgress::Wanted()) progress.emplace(writer_.SentCount);
        int status = QCoreApplication::exec();
        worker.reset();
        progress.reset();
        // As the window closes; a signal ends the program without touching
        // the ports after Stop's byte, as it ends the window.
        if (status == kExitDone && IsPrinterPortBase(base_)) {
            try {
                InitPrinterPorts(port_);
            } catch (const std::exception& error) {
                Report(QString::fromUtf8(error.what()));
                status = kExitError;
            }
        }
        return status;
    }

private:
    // Only the first end counts. Stop's byte 0 is written as the window's
    // Stop writes it: after the step under way, and before anything else.
    void End(int status) {
        if (ended_) return;
        ended_ = true;
        if (status != kExitError) {
            try {
                player_.Stop();
            } catch (const std::exception& error) {
                Report(QString::fromUtf8(error.what()));
                status = kExitError;
            }
        }
        QCoreApplication::exit(status);
    }

    PortIo& port_;
    PortSelection portSel_;
    ByteSequence sequence_;
    ByteWriter writer_;
    Player player_;
    const uint16_t base_;
    const bool backward_;
    const PlayLimit limit_;
    // The worker's reports: the end is made on the main thread, in its event
    // loop.
    PostedCalls mainCalls_;
    bool ended_ = false;
};

}  // namespace

int PlayFromCommandLine(const PlayOptions& options, PortGrant raw) {
    // Before anything that takes time: a signal from now on ends the play.
    // No message box can be open, so nothing needs doing at once.
    TerminationSignals termination(nullptr);
    try {
        const LoadedBytes loaded = LoadByteFile(options.file, ByteSequence::kCapacity);
        if (loaded.status != LoadedBytes::Status::Loaded) {
            Report(LoadMessage(loaded.status, options.file, ByteSequence::kCapacity));
            return kExitError;
        }
        const StoredPlaySettings stored = ReadStoredPlaySettings(SettingsFilePath());
        const std::optional<uint16_t> base =
            options.port ? options.port : PortAddressFromText(stored.portText.toStdString());
        if (!base) {
            Report("no port: Port_Text '" + stored.portText + "' is no hexadecimal address");
            return kExitError;
        }
        const int32_t loopsPerUs = LoopsPerUsFrom(stored.speedText);
        const HeadlessPort opened =
            OpenHeadlessPort(*base, options.simulate, options.trace, std::move(raw));
        if (!opened.port) {
            Report(QString::fromStdString(opened.problem));
            return kExitError;
        }
        auto play =
            std::make_unique<Play>(*opened.port, options, stored, *base, loopsPerUs, loaded.bytes);
        return play->Run(termination);
    } catch (const std::exception& error) {
        Report(QString::fromUtf8(error.what()));
        return kExitError;
    }
}

int CalibrateFromCommandLine() {
    try {
        std::printf("%d\n", int(MeasureLoopsPerUs()));
        return kExitDone;
    } catch (const std::exception& error) {
        Report(QString::fromUtf8(error.what()));
        return kExitError;
    }
}
