// The instrument below the window and the command line: what a user's
// commands send to the simulated device, access by access.
#include <QSignalSpy>
#include <QTest>
#include <atomic>
#include <optional>

#include "FakeFtdiCalls.h"
#include "PlayedScheduling.h"
#include "WaitLimit.h"
#include "ftdi/FtdiPortIo.h"
#include "playback/Instrument.h"
#include "port/SimulatedPortIo.h"

namespace {

// The simulated device, gone (as an unplugged port is) after `accessesLeft`
// accesses.
class VanishingPort : public SimulatedPortIo {
public:
    std::optional<int> accessesLeft;

    uint8_t PortIn(uint16_t address) override {
        Use(address);
        return SimulatedPortIo::PortIn(address);
    }
    void PortOut(uint16_t address, uint8_t value) override {
        Use(address);
        SimulatedPortIo::PortOut(address, value);
    }

private:
    void Use(uint16_t address) {
        if (accessesLeft && (*accessesLeft)-- <= 0) throw PortGone(address, "No such device");
    }
};

QString Describe(const PortAccess& access) {
    switch (access.kind) {
        case PortAccess::Kind::In:
            return QStringLiteral("in %1").arg(access.address, 0, 16);
        case PortAccess::Kind::Out:
            return QStringLiteral("out %1 %2")
                .arg(access.address, 0, 16)
                .arg(access.value, 2, 16, QLatin1Char('0'));
        case PortAccess::Kind::Init:
            break;
    }
    return QStringLiteral("init %1").arg(access.value);
}

// The accesses of one byte through the printer handshake at 378h.
QStringList PrinterByte(int value) {
    const QString data = QStringLiteral("%1").arg(value, 2, 16, QLatin1Char('0'));
    return {"in 379", "out 378 " + data, "in 378", "out 37a 0a", "out 37a 0b"};
}
// The port bank at 300h with no port chosen: the byte seven times at its base.
QStringList BankByte(int value) {
    const QString data = QStringLiteral("%1").arg(value, 2, 16, QLatin1Char('0'));
    QStringList accesses;
    for (int port = 0; port < 7; ++port) accesses << "out 300 " + data;
    return accesses;
}
const QStringList kPrinterResets{"init 0", "init 1", "init 2"};

}  // namespace

class TestInstrument : public QObject {
    Q_OBJECT

    VanishingPort port_;
    // Grants no real time.
    PlayedScheduling system_;
    std::unique_ptr<Instrument> instrument_;
    std::atomic<bool> ended_{false};
    QStringList reports_;

    // Runs one command as a user gives it: start, step, back, "play N" and
    // "rewind N" (N bytes forward or backward on a worker), "handed N" (the
    // same with each step handed to this thread), pause, forward (the play
    // command alone), stop, next (the next cycle), load (six bytes, 04h to
    // 09h, in place of the sequence), "vanish N" (the device goes after N
    // accesses), "output N" (port N of the bank made an output), "read N",
    // close.
    void Run(const QString& command) {
        const QStringList words = command.split(' ');
        const int count = words.size() > 1 ? words[1].toInt() : 0;
        const QString verb = words[0];
        if (verb == "start") {
            instrument_->Start();
        } else if (verb == "step") {
            instrument_->StepForward();
        } else if (verb == "back") {
            instrument_->StepBack();
        } else if (verb == "play" || verb == "rewind" || verb == "handed") {
            PlayOnWorker(count, verb != "rewind", verb == "handed");
        } else if (verb == "forward") {
            instrument_->PlayForward();
        } else if (verb == "pause") {
            instrument_->TogglePause();
        } else if (verb == "stop") {
            instrument_->Stop();
        } else if (verb == "next") {
            instrument_->NextCycle();
        } else if (verb == "load") {
            instrument_->Load(QByteArray("\x04\x05\x06\x07\x08\x09", 6));
        } else if (verb == "vanish") {
            port_.accessesLeft = count;
        } else if (verb == "output") {
            instrument_->ChoosePort(PortSelection::Setup, count, true);
            instrument_->ChoosePort(PortSelection::Write, count, true);
            std::array<bool, PortSelection::kPorts> outputs{};
            outputs[size_t(count)] = true;
            instrument_->WriteConfiguration(outputs);
        } else if (verb == "read") {
            instrument_->ReadBack(count);
        } else if (verb == "close") {
            instrument_->Close();
        } else {
            QFAIL(qPrintable("unknown command " + command));
        }
    }

    void PlayOnWorker(int steps, bool forward, bool handedOver) {
        ended_ = false;
        instrument_->SetSynchronized(handedOver);
        instrument_->EndPlayingAfter(uint64_t(steps), [this] { ended_ = true; });
        if (forward)
            instrument_->PlayForward();
        else
            instrument_->PlayBackward();
        instrument_->PlayOnWorker();
        // A device gone ends the play without the end of the count.
        QTRY_VERIFY_WITH_TIMEOUT(ended_ || !instrument_->IsPlaying(), kWaitLimitMs);
        instrument_->EndWorkers();
    }

    QStringList Trace() {
        QStringList trace;
        for (const PortAccess& access : port_.takeLog()) trace << Describe(access);
        return trace;
    }

    // An instrument on three bytes, played without delay; its workers run
    // as `scheduling` lets them.
    void MakeInstrument(SchedulingCalls scheduling) {
        instrument_ =
            std::make_unique<Instrument>(port_, SystemCalibrationClocks(), std::move(scheduling));
        instrument_->SetLoopsPerUs(0);
        instrument_->SetStepUs(0);
        instrument_->SetCycleLength(3);
        instrument_->AddBytes(QByteArray("\x01\x02\x03", 3));
        instrument_->WhenDeviceGone(
            [this](const std::string& error) { reports_ << QString::fromStdString(error); });
    }

private slots:
    void init() {
        port_.accessesLeft.reset();
        port_.takeLog();
        reports_.clear();
        MakeInstrument(system_.Calls());
    }
    void cleanup() { instrument_.reset(); }

    // Where the system grants real time, a worker asks for it as it starts,
    // holds the memory locked while it plays, and says so.
    void workerRunsInRealTimeWhereGranted() {
        PlayedScheduling granting;
        granting.rtprio = 20;
        granting.processors = 2;
        granting.memlock = RLIM_INFINITY;
        MakeInstrument(granting.Calls());
        QVERIFY(!instrument_->WorkerScheduling());
        instrument_->SetOutput(instrument_->IoBaseAt(0x378));
        Run(QStringLiteral("play 2"));
        QCOMPARE(granting.Made(),
                 (QStringList{"fifo 10", "mlockall current future", "munlockall"}));
        QCOMPARE(instrument_->WorkerScheduling()->Describe(),
                 QStringLiteral("SCHED_FIFO priority 10, memory locked"));
        instrument_.reset();
    }

    void commandsReachThePort_data() {
        QTest::addColumn<int>("base");
        QTest::addColumn<QStringList>("commands");
        QTest::addColumn<QStringList>("trace");
        QTest::addColumn<int>("reports");
        QTest::newRow("printer: start, then close")
            << 0x378 << QStringList{"start", "close"}
            << kPrinterResets + PrinterByte(0) + kPrinterResets << 0;
        // The cursor stands on the first byte: a step forward plays the
        // second, and steps go round within the cycle of three.
        QTest::newRow("printer: steps forward and back")
            << 0x378 << QStringList{"step", "step", "back"}
            << PrinterByte(2) + PrinterByte(3) + PrinterByte(2) << 0;
        QTest::newRow("printer: three bytes forward on a worker, then Stop")
            << 0x378 << QStringList{"play 3", "stop"}
            << PrinterByte(2) + PrinterByte(3) + PrinterByte(1) + PrinterByte(0) << 0;
        QTest::newRow("printer: two bytes backward, round the start")
            << 0x378 << QStringList{"step", "rewind 2"}
            << PrinterByte(2) + PrinterByte(1) + PrinterByte(3) << 0;
        QTest::newRow("printer: steps handed over to this thread")
            << 0x378 << QStringList{"handed 2"} << PrinterByte(2) + PrinterByte(3) << 0;
        QTest::newRow("printer: paused, only Stop's byte")
            << 0x378 << QStringList{"forward", "pause", "stop"} << PrinterByte(0) << 0;
        // The cycle moves walk the cursor without a byte; a load takes it
        // back to the first cycle and keeps its place in the cycle.
        QTest::newRow("printer: next cycle, then a load")
            << 0x378 << QStringList{"load", "next", "step", "load", "step"}
            << PrinterByte(8) + PrinterByte(6) << 0;
        QTest::newRow("printer: the device goes in the second byte")
            << 0x378 << QStringList{"vanish 7", "play 3"}
            << PrinterByte(2) + PrinterByte(3).mid(0, 2) << 1;
        QTest::newRow("bank: start, then close leaves the printers alone")
            << 0x300 << QStringList{"start", "close"} << kPrinterResets + BankByte(0) << 0;
        QTest::newRow("bank: a byte to the port chosen")
            << 0x300 << QStringList{"output 2", "step"}
            << QStringList{"out 307 20", "out 300 02", "out 300 02", "out 302 02",
                           "out 300 02", "out 300 02", "out 300 02", "out 300 02"}
            << 0;
        QTest::newRow("bank: read back")
            << 0x300 << QStringList{"read 4"} << QStringList{"in 304"} << 0;
        QTest::newRow("bank: two bytes on a worker, then Stop")
            << 0x300 << QStringList{"play 2", "stop"} << BankByte(2) + BankByte(3) + BankByte(0)
            << 0;
        // Within a byte's seven writes, as a cable pulled mid-byte would.
        QTest::newRow("bank: the device goes in the second byte")
            << 0x300 << QStringList{"vanish 9", "play 3"} << BankByte(2) + BankByte(3).mid(0, 2)
            << 1;
        QTest::newRow("bank: steps handed over to this thread")
            << 0x300 << QStringList{"handed 2"} << BankByte(2) + BankByte(3) << 0;
    }
    void commandsReachThePort() {
        QFETCH(int, base);
        QFETCH(QStringList, commands);
        QFETCH(QStringList, trace);
        QFETCH(int, reports);
        instrument_->SetOutput(instrument_->IoBaseAt(uint16_t(base)));
        for (const QString& command : commands) Run(command);
        QCOMPARE(Trace(), trace);
        QCOMPARE(reports_.size(), reports);
    }

    // Without an address, or outside the bank's mode, nothing is touched.
    void noAddressTouchesNothing_data() {
        QTest::addColumn<std::optional<uint16_t>>("base");
        QTest::addColumn<bool>("bankMode");
        QTest::newRow("no address") << std::optional<uint16_t>() << true;
        QTest::newRow("bank mode off") << std::optional<uint16_t>(0x300) << false;
    }
    void noAddressTouchesNothing() {
        QFETCH(std::optional<uint16_t>, base);
        QFETCH(bool, bankMode);
        instrument_->SetOutput(base ? std::optional<OutputTarget>(instrument_->IoBaseAt(*base))
                                    : std::nullopt);
        instrument_->SetBankMode(bankMode);
        for (const char* command : {"step", "output 1", "read 1", "play 2", "stop"}) Run(command);
        QCOMPARE(Trace(), QStringList());
        QVERIFY(!instrument_->ReadBack(1));
    }

    // Read mode on a board reads its pins, whichever port box asks and in
    // either mode: a board has no bank and no table.
    void readBackOfABoard_data() {
        QTest::addColumn<bool>("bankMode");
        QTest::addColumn<int>("port");
        QTest::newRow("bank mode, port 1") << true << 1;
        QTest::newRow("bank mode, port 7") << true << 6;
        QTest::newRow("bank mode off") << false << 0;
    }
    void readBackOfABoard() {
        QFETCH(bool, bankMode);
        QFETCH(int, port);
        const auto calls = std::make_shared<FakeFtdiCalls>(RelayAndDualBoards());
        FtdiPortIo boards(std::make_unique<SimulatedPortIo>(), calls);
        Instrument instrument(boards, SystemCalibrationClocks(), system_.Calls());
        instrument.SetOutput(OutputName{0, OutputName::Kind::Ftdi, 2});
        instrument.SetBankMode(bankMode);
        calls->State("ftdi:3-2:B").pins = 0xA5;
        QCOMPARE(instrument.ReadBack(port), std::optional<uint8_t>(0xA5));
        QVERIFY(calls->State("ftdi:3-2:B").written.empty());
    }

    // The value taken whole: its port text names the port a step writes to,
    // and the way the byte goes there.
    void settingsTakenWhole_data() {
        QTest::addColumn<QString>("portText");
        QTest::addColumn<bool>("bankMode");
        QTest::addColumn<QStringList>("trace");
        QTest::newRow("printer port") << "378" << true << PrinterByte(2);
        QTest::newRow("port bank") << "300" << true << BankByte(2);
        QTest::newRow("port bank, its mode off") << "300" << false << QStringList();
        QTest::newRow("no address") << "37G" << true << QStringList();
    }
    void settingsTakenWhole() {
        QFETCH(QString, portText);
        QFETCH(bool, bankMode);
        QFETCH(QStringList, trace);
        instrument_->Apply({.portText = portText, .cycleLength = 3, .bankMode = bankMode});
        Run("step");
        QCOMPARE(Trace(), trace);
    }

    // What shows the port hears of each change of it, and only of those: a
    // setting taken again, or another that leaves the port, tells nothing.
    void portChangesAreTold_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("told");
        QTest::newRow("another port") << "378"
                                      << "300" << 1;
        QTest::newRow("no address") << "378"
                                    << "37G" << 1;
        QTest::newRow("an address again") << "37G"
                                          << "278" << 1;
        QTest::newRow("the same port") << "378"
                                       << "378" << 0;
        QTest::newRow("the same port, written otherwise") << "300"
                                                          << "0300" << 0;
        QTest::newRow("no address, nor then") << "37G"
                                              << "xyz" << 0;
    }
    void portChangesAreTold() {
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(int, told);
        instrument_->Apply({.portText = before});
        QSignalSpy spy(instrument_.get(), &Instrument::portChanged);
        instrument_->Apply({.portText = after, .stepUs = 7, .bankMode = true});
        QCOMPARE(spy.size(), told);
    }

    // Every byte after a play's first ends an interval; the step that ends
    // the play writes none, and a play command starts the figures anew.
    void intervalsOfThePlay_data() {
        QTest::addColumn<QStringList>("commands");
        QTest::addColumn<quint64>("intervals");
        QTest::newRow("none yet") << QStringList{"start"} << quint64(0);
        QTest::newRow("single steps are no play") << QStringList{"step", "step"} << quint64(0);
        QTest::newRow("one byte") << QStringList{"play 1"} << quint64(0);
        QTest::newRow("five bytes") << QStringList{"play 5"} << quint64(4);
        QTest::newRow("handed over") << QStringList{"handed 4"} << quint64(3);
        QTest::newRow("backward") << QStringList{"rewind 3"} << quint64(2);
        QTest::newRow("stopped: the figures stay") << QStringList{"play 4", "stop"} << quint64(3);
        QTest::newRow("a new play forgets the last")
            << QStringList{"play 5", "play 2"} << quint64(1);
    }
    void intervalsOfThePlay() {
        QFETCH(QStringList, commands);
        QFETCH(quint64, intervals);
        instrument_->SetOutput(instrument_->IoBaseAt(0x378));
        for (const QString& command : commands) Run(command);
        QCOMPARE(instrument_->Intervals().intervals, uint64_t(intervals));
    }
};

QTEST_GUILESS_MAIN(TestInstrument)
#include "tst_instrument.moc"
