#include "control/ServedInstrument.h"

#include <QFile>
#include <stdexcept>

#include "headless/FileProblems.h"
#include "headless/PortDoctor.h"
#include "playback/Instrument.h"
#include "port/PortIo.h"
#include "record/DumpStep.h"
#include "record/RecordFile.h"
#include "util/FileNameText.h"

ServedInstrument::ServedInstrument(Instrument& instrument, QString portText, QString fileName)
    : instrument_(instrument), portText_(std::move(portText)), fileName_(std::move(fileName)) {}

ServedInstrument::~ServedInstrument() {
    instrument_.EndWorkers();
}

QString ServedInstrument::RouteLine() const {
    const std::optional<uint16_t> base = instrument_.Address();
    const std::optional<PortRoute> route = instrument_.Route();
    if (!base || !route) return QStringLiteral("no port");
    return QStringLiteral("%1 (%2), way: %3")
        .arg(QString::fromStdString(HexAddress(*base)),
             instrument_.PrinterPort() ? QStringLiteral("printer handshake")
                                       : QStringLiteral("seven-port bank"),
             QString::fromStdString(WayName(*route)));
}

ControlAnswer ServedInstrument::Load(const QByteArray& bytes, const QString& fromFile) {
    instrument_.Load(bytes);
    fileName_ = fromFile;
    return ControlAnswer::Ok();
}

ControlAnswer ServedInstrument::Set(const ControlSettings& changes) {
    std::optional<uint16_t> base;
    if (changes.port) {
        base = instrument_.AddressOfText(changes.port->toStdString());
        if (!base) return ControlAnswer::Refused("member 'port': no port " + *changes.port);
    }
    // The worker plays alone here: nothing takes steps handed over.
    if (changes.threaded == false)
        return ControlAnswer::Refused(
            QStringLiteral("member 'threaded': a server always plays on a worker"));
    if (changes.synchronized == true)
        return ControlAnswer::Refused(
            QStringLiteral("member 'synchronized': a server has no window to hand steps to"));
    if (base) {
        instrument_.SetAddress(base);
        portText_ = *changes.port;
    }
    if (changes.stepUs) instrument_.SetStepUs(*changes.stepUs);
    if (changes.cycleLength) instrument_.SetCycleLength(*changes.cycleLength);
    if (changes.bankMode) instrument_.SetBankMode(*changes.bankMode);
    if (changes.busyTest) instrument_.SetBusyTest(*changes.busyTest);
    if (changes.ackTest) instrument_.SetAckTest(*changes.ackTest);
    if (changes.writeTo)
        for (int port = 0; port < PortSelection::kPorts; ++port)
            instrument_.ChoosePort(PortSelection::Write, port, (*changes.writeTo)[port]);
    if (changes.outputs) {
        for (int port = 0; port < PortSelection::kPorts; ++port)
            instrument_.ChoosePort(PortSelection::Setup, port, (*changes.outputs)[port]);
        instrument_.WriteConfiguration(*changes.outputs);
    }
    return ControlAnswer::Ok();
}

ControlAnswer ServedInstrument::Step(bool forward) {
    if (forward)
        instrument_.StepForward();
    else
        instrument_.StepBack();
    return ControlAnswer::Ok();
}

ControlAnswer ServedInstrument::Play(bool forward) {
    // The worker before asked to end after its pass; one plays at a time.
    instrument_.StopWorker();
    if (forward)
        instrument_.PlayForward();
    else
        instrument_.PlayBackward();
    instrument_.PlayOnWorker();
    return ControlAnswer::Ok();
}

ControlAnswer ServedInstrument::Pause(bool) {
    instrument_.TogglePause();
    return ControlAnswer::Ok();
}

ControlAnswer ServedInstrument::Stop() {
    try {
        instrument_.Stop();
    } catch (const std::exception& error) {
        return ControlAnswer::Refused(QString::fromUtf8(error.what()));
    }
    instrument_.StopWorker();
    return ControlAnswer::Ok();
}

ControlAnswer ServedInstrument::Cycle(bool next) {
    if (next)
        instrument_.NextCycle();
    else
        instrument_.PrevCycle();
    return ControlAnswer::Ok();
}

ControlAnswer ServedInstrument::StartRecording(std::optional<int64_t> stepNs) {
    if (stepNs && !IsDumpStep(*stepNs))
        return ControlAnswer::Refused(
            QStringLiteral("member 'step_ns' must be 1, 10, 100 and so on up to 100000000000"));
    if (instrument_.IsRecording())
        return ControlAnswer::Refused(QStringLiteral("already recording"));
    if (!instrument_.StartRecording(stepNs.value_or(kCoarsestDumpStep)))
        return ControlAnswer::Refused(QStringLiteral("no port to record"));
    return ControlAnswer::Ok();
}

ControlAnswer ServedInstrument::StopRecording() {
    const std::optional<RecordingProgress> progress = instrument_.RecordingSoFar();
    std::optional<PortRecord> record = instrument_.StopRecording();
    if (!progress || !record) return ControlAnswer::Refused(QStringLiteral("not recording"));
    record_ = std::move(record);
    return ControlAnswer::Ok(
        {{"accesses", qint64(progress->accesses)}, {"lost", qint64(record_->lost)}});
}

ControlAnswer ServedInstrument::SaveRecording(const QString& path) {
    if (!record_) return ControlAnswer::Refused(QStringLiteral("no record: record_stop first"));
    const QByteArray name = QFile::encodeName(path);
    if (const QString problem = RecordFileProblem(SaveRecordFile(*record_, name), name);
        !problem.isEmpty())
        return ControlAnswer::Refused(problem);
    return ControlAnswer::Ok({{"file", path}});
}
