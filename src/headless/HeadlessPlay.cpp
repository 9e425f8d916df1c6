#include "headless/HeadlessPlay.h"

#include <QCoreApplication>
#include <QTimer>
#include <memory>
#include <optional>
#include <stdexcept>

#include "capture/CaptureFile.h"
#include "control/ControlServer.h"
#include "control/ServedInstrument.h"
#include "headless/FileProblems.h"
#include "headless/HeadlessExit.h"
#include "headless/HeadlessImport.h"
#include "headless/HeadlessPort.h"
#include "headless/HeadlessReport.h"
#include "headless/IntervalsText.h"
#include "headless/PlayProgress.h"
#include "headless/PlayingLine.h"
#include "output/OutputTarget.h"
#include "playback/Instrument.h"
#include "port/Calibration.h"
#include "process/TerminationSignals.h"
#include "process/Tracer.h"
#include "record/RecordFile.h"
#include "sequence/ByteFile.h"
#include "sequence/ByteSequence.h"
#include "settings/IniFile.h"
#include "settings/InstrumentSettings.h"
#include "settings/MainFormSettings.h"
#include "settings/NumberText.h"
#include "texts/CommandLineTexts.h"
#include "util/FileNameText.h"
#include "util/PostedCalls.h"
#include "util/ReplaceFile.h"

namespace {

// Nothing is better than a wrong measure: every wait would be off by the
// share of the processor the other programs took. A tracer that stops the
// program at each system call takes the processor from it at each reading
// of its processor time, and so looks like them; it is named instead, with
// the ways round it.
QString CalibrationFailure(const QString& settingsFile) {
    const std::optional<Tracer> tracer = FindTracer();
    if (!tracer) return CommandLineTexts::CalibrationBusy(kCalibrationBoundMs / 1000);
    const QString who =
        tracer->name.empty()
            ? CommandLineTexts::TracerProcess(tracer->pid)
            : CommandLineTexts::NamedTracer(QString::fromStdString(tracer->name), tracer->pid);
    return CommandLineTexts::CalibrationTraced(who, MainFormSettings::kSpeed.Key(),
                                               MainFormSettings::kSpeed.Section(), settingsFile);
}

// --bytes and --cycles count the cursor's steps, and a step past the end of
// the file sends nothing.
bool LimitCountsSteps(const PlayLimit& limit) {
    return limit.kind == PlayLimit::Kind::Bytes || limit.kind == PlayLimit::Kind::Cycles;
}

// The bytes a play plays: a byte file's, or those a capture gives, which
// the line that says how many goes before; or why there are none.
struct PlayedBytes {
    QByteArray bytes;
    QString problem;
};
PlayedBytes BytesToPlay(const PlayOptions& options, bool serve) {
    // A server may start empty: a script loads the bytes.
    if (serve && options.file.isEmpty()) return {};
    if (!IsCaptureFileName(options.file)) {
        const LoadedBytes loaded = LoadByteFile(options.file, ByteSequence::kCapacity);
        return {loaded.bytes, PlayFileProblem(loaded, options.file)};
    }
    const ImportedBytes imported =
        ImportCapture(options.file, options.capture, ByteSequence::kCapacity);
    if (!imported.problem.isEmpty()) return {{}, CommandLineTexts::NothingPlayed(imported.problem)};
    Report(imported.summary);
    // As a byte file's: a play of a part of the capture would be no play of it.
    if (imported.truncated)
        return {
            {},
            CommandLineTexts::TooLongToPlay(ShownFileName(options.file), ByteSequence::kCapacity)};
    return {imported.bytes, {}};
}

// The window's stored settings with what the command line says instead.
InstrumentSettings PlayedSettings(InstrumentSettings stored, const PlayOptions& options) {
    stored.portText = options.port.value_or(stored.portText);
    stored.busy = options.busy.value_or(stored.busy);
    stored.ack = options.ack.value_or(stored.ack);
    stored.stepUs = options.stepUs.value_or(stored.stepUs);
    return stored;
}

// One play, from the window's start-up to its close.
class Play {
public:
    Play(PortIo& port, const SystemPieces& system, const PlayOptions& options,
         const InstrumentSettings& settings, const PlayingFacts& facts, const QByteArray& bytes)
        : instrument_(port, system.clocks, system.scheduling),
          backward_(options.backward),
          limit_(options.limit),
          recordFile_(options.record),
          recordStepNs_(options.recordStepNs) {
        instrument_.Apply(settings);
        instrument_.Load(bytes);
        instrument_.WhenDeviceGone([this](const std::string& error) {
            mainCalls_.Post([this, text = QString::fromStdString(error)] {
                Report(text);
                End(kExitError);
            });
        });
        if (LimitCountsSteps(limit_)) {
            const uint64_t steps = limit_.kind == PlayLimit::Kind::Bytes
                                       ? limit_.count
                                       : limit_.count * uint64_t(facts.cycleLength);
            instrument_.EndPlayingAfter(steps,
                                        [this] { mainCalls_.Post([this] { End(kExitDone); }); });
        }
    }

    // As the window's start-up takes it; false when the stored text is no
    // number or the machine was too busy to measure.
    bool TakeStoredSpeed(const QString& text) {
        return instrument_.TakeStoredSpeed(text).has_value();
    }

    PlayEnd Run() {
        // Only now does a request to end wait for Stop's byte: until here,
        // nothing has touched a port, and the signal's own default action
        // ends the program at once, wherever the start is (reading a file,
        // measuring the loop). No message box can be open, so nothing needs
        // doing at once.
        TerminationSignals termination(nullptr);
        termination.Forward([this] { End(kExitSignalled); });
        if (!recordFile_.isEmpty()) instrument_.StartRecording(recordStepNs_);
        instrument_.Start();
        if (const std::string rate = instrument_.ChipRateText(); !rate.empty())
            Report(QString::fromStdString(rate));
        if (backward_)
            instrument_.PlayBackward();
        else
            instrument_.PlayForward();
        instrument_.PlayOnWorker();
        if (limit_.kind == PlayLimit::Kind::Seconds)
            QTimer::singleShot(int(limit_.seconds * 1000), qApp, [this] { End(kExitDone); });
        std::optional<PlayProgress> progress;
        if (PlayProgress::Wanted()) progress.emplace(instrument_);
        int status = QCoreApplication::exec();
        instrument_.EndWorkers();
        progress.reset();
        status = Finish(status);
        return {status, status == kExitSignalled ? TerminationSignals::RequestingSignal() : 0};
    }

    // Serves scripts until a request to end, which ends the program as a
    // play's limit does. Nothing is played until a script asks.
    PlayEnd Serve(const QString& portText, const QString& fileName) {
        ServedInstrument served(instrument_, portText, fileName);
        std::optional<ControlServer> server(std::in_place, served);
        // Before any port is touched: a program that cannot be reached
        // serves nobody.
        if (QString why; !server->Listen(&why)) {
            Report(why);
            return {kExitError, 0};
        }
        const QString path = server->SocketPath();
        TerminationSignals termination(nullptr);
        // The server first: its pulse ends before Stop's byte is written.
        termination.Forward([this, &server] {
            server.reset();
            End(kExitDone);
        });
        if (!recordFile_.isEmpty()) instrument_.StartRecording(recordStepNs_);
        instrument_.Start();
        Report(CommandLineTexts::ServingOn(path));
        const int status = QCoreApplication::exec();
        server.reset();
        instrument_.EndWorkers();
        return {Finish(status), 0};
    }

private:
    // After the event loop, with the workers ended: the figures, the
    // close, the record; gives the status.
    int Finish(int status) {
        if (const IntervalFigures intervals = instrument_.Intervals(); intervals.intervals > 0)
            Report(IntervalsText(intervals));
        if (const StreamFigures streamed = instrument_.Streaming(); streamed.bytes > 0)
            Report(StreamText(streamed));
        if (const std::optional<SchedulingOutcome> scheduling = instrument_.WorkerScheduling())
            Report(CommandLineTexts::WorkerScheduling(scheduling->Describe()));
        // As the window closes; a signal ends the program without touching
        // the ports after Stop's byte, as it ends the window.
        if (status == kExitDone) {
            try {
                instrument_.Close();
            } catch (const std::exception& error) {
                Report(QString::fromUtf8(error.what()));
                status = kExitError;
            }
        }
        if (!SaveRecord() && status != kExitSignalled) status = kExitError;
        return status;
    }

    // Whether the record, where one was asked for, was written whole.
    bool SaveRecord() {
        const std::optional<PortRecord> record = instrument_.StopRecording();
        if (!record) return true;
        const QString problem =
            RecordFileProblem(SaveRecordFile(*record, recordFile_), recordFile_);
        if (!problem.isEmpty()) {
            Report(problem);
            return false;
        }
        if (record->lost == 0) return true;
        Report(CommandLineTexts::RecordLost(ShownFileName(recordFile_), record->lost));
        return false;
    }

    // Only the first end counts. Stop's byte 0 is written as the window's
    // Stop writes it: after the step under way, and before anything else.
    void End(int status) {
        if (ended_) return;
        ended_ = true;
        if (status != kExitError) {
            try {
                instrument_.Stop();
            } catch (const std::exception& error) {
                Report(QString::fromUtf8(error.what()));
                status = kExitError;
            }
        }
        QCoreApplication::exit(status);
    }

    // The worker's reports: the end is made on the main thread, in its event
    // loop. Outlives the instrument's workers, which post to it.
    PostedCalls mainCalls_;
    Instrument instrument_;
    const bool backward_;
    const PlayLimit limit_;
    const QByteArray recordFile_;
    const int64_t recordStepNs_;
    bool ended_ = false;
};

// A play, or a server when `serve`: the same start and the same end.
PlayEnd PlayOrServe(const PlayOptions& options, const SystemPieces& system,
                    const StandardStreams& streams, PortGrant raw, bool serve) {
    const auto fail = [](const QString& problem) {
        Report(problem);
        return PlayEnd{kExitError, 0};
    };
    try {
        const PlayedBytes loaded = BytesToPlay(options, serve);
        if (!loaded.problem.isEmpty()) return fail(loaded.problem);
        if (!options.record.isEmpty())
            if (const QString problem =
                    RecordPlaceProblem(ProbeReplaceFile(options.record), options.record);
                !problem.isEmpty())
                return fail(problem);
        const QString settingsFile = system.settingsPath();
        // Read as a window just built reads them: a missing file, key or
        // unreadable value gives the window's design value. Only read.
        const InstrumentSettings stored = ReadInstrumentSettings(IniFile(settingsFile));
        InstrumentSettings played = PlayedSettings(stored, options);
        if (options.trace && streams.outputClosed)
            return fail(CommandLineTexts::TraceOutputClosed());
        const std::vector<ListedParport> listed = system.listParports();
        HeadlessPort opened =
            OpenHeadlessPort(options.simulate, options.trace,
                             {.parports = listed,
                              .raw = std::move(raw),
                              .ftdi = system.ftdiCalls ? system.ftdiCalls() : nullptr});
        // The Port text may name a board, which only the opened ports found.
        const std::optional<OutputTarget> output =
            OutputOfText(played.portText.toStdString(), listed, opened.port->Boards());
        if (!output && options.port)
            return fail(StartsWithFtdi(options.port->toStdString())
                            ? CommandLineTexts::NoBoardFound(*options.port)
                            : CommandLineTexts::NoListedPort(*options.port));
        if (!output)
            return fail(CommandLineTexts::NoPort(CommandLineTexts::StoredValueProblem(
                MainFormSettings::kPort.Key(), settingsFile, stored.portText,
                StartsWithFtdi(stored.portText.toStdString()) ? CommandLineTexts::kNamesNoBoard
                : ParportNumberFromName(stored.portText.toStdString())
                    ? CommandLineTexts::kNamesNoListedPort
                    : CommandLineTexts::kNotAHexAddress)));
        // The whole file is one cycle unless told otherwise: the window's
        // stored length belongs to the sequence it had loaded, not to this
        // file, and a cursor's cycle may be as long as the sequence.
        played.cycleLength =
            options.bytesPerCycle.value_or(std::max(int32_t(loaded.bytes.size()), 1));
        if (LimitCountsSteps(options.limit) && played.cycleLength > loaded.bytes.size())
            return fail(CommandLineTexts::CycleLongerThanFile(
                played.cycleLength, loaded.bytes.size(), ShownFileName(options.file)));
        if (!options.simulate)
            if (const std::string problem = UnreachedOutput(*opened.port, *output);
                !problem.empty())
                return fail(QString::fromStdString(problem));
        const PlayingFacts facts{.file = ShownFileName(options.file),
                                 .bytes = int32_t(loaded.bytes.size()),
                                 .cycleLength = played.cycleLength,
                                 .backward = options.backward,
                                 .stepUs = played.stepUs,
                                 .output = *output,
                                 .route = RouteToOutput(*opened.port, *output)};
        auto play =
            std::make_unique<Play>(*opened.port, system, options, played, facts, loaded.bytes);
        // As the window's start-up takes it: measured anew while the stored
        // text is still the design's.
        const bool calibrates = Instrument::MeasuresSpeed(stored.speed);
        if (!play->TakeStoredSpeed(stored.speed))
            return fail(calibrates
                            ? CommandLineTexts::NothingPlayed(CalibrationFailure(settingsFile))
                            : CommandLineTexts::StoredValueProblem(MainFormSettings::kSpeed.Key(),
                                                                   settingsFile, stored.speed,
                                                                   CommandLineTexts::kNotANumber));
        PlayEnd end;
        if (serve) {
            end = play->Serve(played.portText, options.file.isEmpty() ? QString() : facts.file);
        } else {
            Report(PlayingLine(facts));
            end = play->Run();
        }
        play.reset();
        if (opened.trace) {
            const std::string problem = opened.trace->Finish();
            if (!problem.empty()) {
                Report(QString::fromStdString(problem));
                if (end.signal == 0) end.status = kExitError;
            }
        }
        return end;
    } catch (const std::exception& error) {
        return fail(QString::fromUtf8(error.what()));
    }
}

}  // namespace

PlayEnd PlayFromCommandLine(const PlayOptions& options, const SystemPieces& system,
                            const StandardStreams& streams, PortGrant raw) {
    return PlayOrServe(options, system, streams, std::move(raw), false);
}

PlayEnd ServeFromCommandLine(const PlayOptions& options, const SystemPieces& system,
                             const StandardStreams& streams, PortGrant raw) {
    return PlayOrServe(options, system, streams, std::move(raw), true);
}

int CalibrateFromCommandLine(const SystemPieces& system, const StandardStreams& streams) {
    try {
        const std::optional<int32_t> loopsPerUs = MeasureLoopsPerUs(system.clocks);
        if (!loopsPerUs) {
            Report(CalibrationFailure(system.settingsPath()));
            return kExitError;
        }
        return PrintOut(QByteArray::number(*loopsPerUs) + '\n', streams);
    } catch (const std::exception& error) {
        Report(QString::fromUtf8(error.what()));
        return kExitError;
    }
}
