// The record of what the port got, read back by the tools people open it
// with: plays on the simulated device and on ppdev ports of a fake driver,
// one at an address and one without, reached by its name,
// each dump's lines against what the device's own trace of the play makes
// them, at times in order and within the play.
#include <QTemporaryDir>
#include <QTest>
#include <chrono>
#include <tuple>

#include "FakeParportFiles.h"
#include "PlayedScheduling.h"
#include "VcdReadBack.h"
#include "WaitLimit.h"
#include "playback/Instrument.h"
#include "port/OpenPorts.h"
#include "port/ParportList.h"
#include "port/SimulatedPortIo.h"
#include "record/RecordStatus.h"

using namespace VcdReadBack;

namespace {

enum class Device { Simulated, Ppdev, PpdevByName };

int64_t Now() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace

Q_DECLARE_METATYPE(Device)

class TestRecord : public QObject {
    Q_OBJECT

    PlayedScheduling system_;
    SimulatedPortIo simulated_;
    FakeProc proc_;
    QStringList driverTrace_;
    std::shared_ptr<FakeParportFiles> files_;
    std::unique_ptr<PortIo> ppdev_;
    std::unique_ptr<Instrument> instrument_;
    Device device_ = Device::Simulated;
    uint8_t status_ = 0x80;

    // Commands as a user gives them: step, back, "play N" (N bytes forward
    // on a worker), stop, busy (the Busy test on), "status HH" (what the
    // printer answers from now on), "output N" (port N of the bank made the
    // only output and receiver), "input N HH" (what port N of the bank
    // gives), "read N".
    void Run(const QString& command) {
        const QStringList words = command.split(' ');
        const QString verb = words[0];
        const auto number = [&](int index, int base) { return words[index].toInt(nullptr, base); };
        if (verb == "step") {
            instrument_->StepForward();
        } else if (verb == "back") {
            instrument_->StepBack();
        } else if (verb == "play") {
            std::atomic<bool> ended{false};
            instrument_->EndPlayingAfter(uint64_t(number(1, 10)), [&ended] { ended = true; });
            instrument_->PlayForward();
            instrument_->PlayOnWorker();
            QTRY_VERIFY_WITH_TIMEOUT(ended, kWaitLimitMs);
            instrument_->EndWorkers();
        } else if (verb == "stop") {
            instrument_->Stop();
        } else if (verb == "busy") {
            instrument_->SetBusyTest(true);
        } else if (verb == "status") {
            status_ = uint8_t(number(1, 16));
            if (device_ == Device::Simulated)
                simulated_.setInput(0x379, status_);
            else
                files_->SetStatus(device_ == Device::Ppdev ? "/dev/parport0" : "/dev/parport1",
                                  status_);
        } else if (verb == "output") {
            std::array<bool, PortSelection::kPorts> outputs{};
            outputs[size_t(number(1, 10))] = true;
            instrument_->ChoosePort(PortSelection::Setup, number(1, 10), true);
            instrument_->ChoosePort(PortSelection::Write, number(1, 10), true);
            instrument_->WriteConfiguration(outputs);
        } else if (verb == "input") {
            simulated_.setInput(uint16_t(0x300 + number(1, 10)), uint8_t(number(2, 16)));
        } else if (verb == "read") {
            instrument_->ReadBack(number(1, 10));
        } else {
            QFAIL(qPrintable("unknown command " + command));
        }
    }

    // The device's own trace of the play.
    QList<Access> DeviceTrace() {
        QList<Access> accesses;
        if (device_ == Device::Simulated) {
            for (const PortAccess& access : simulated_.takeLog())
                if (access.kind != PortAccess::Kind::Init)
                    accesses.append(
                        {access.kind == PortAccess::Kind::In, access.address, access.value});
            return accesses;
        }
        // The driver's status follows the commands, which this trace lacks:
        // every status read of these plays gives the status set last before it.
        // The record numbers the registers of a port without an address from 0.
        const uint16_t base = device_ == Device::Ppdev ? 0x378 : 0;
        uint8_t status = 0x80;
        for (const QString& line : files_->Trace()) {
            const QStringList words = line.split(' ');
            if (words[0] == "PPWDATA")
                accesses.append({false, base, uint8_t(words[1].toUInt(nullptr, 16))});
            if (words[0] == "PPWCONTROL")
                accesses.append({false, uint16_t(base + 2), uint8_t(words[1].toUInt(nullptr, 16))});
            if (words[0] == "PPRSTATUS") accesses.append({true, uint16_t(base + 1), status});
            if (words[0] == "status") status = uint8_t(words[1].toUInt(nullptr, 16));
        }
        return accesses;
    }

private slots:
    void init() {
        simulated_.takeLog();
        simulated_.setInput(0x379, 0x80);
        proc_.List(0, 0x378);
        proc_.List(1, 0);
        driverTrace_.clear();
        files_ = std::make_shared<FakeParportFiles>(driverTrace_);
        files_->Add("/dev/parport0");
        files_->Add("/dev/parport1");
        ppdev_ =
            OpenPorts({files_, ListedParports(proc_.Root()), {nullptr, "refused"}, proc_.View()})
                .port;
    }
    void cleanup() { instrument_.reset(); }

    void dumpHasTheTracesChanges_data() {
        QTest::addColumn<Device>("device");
        QTest::addColumn<int>("base");
        QTest::addColumn<QStringList>("commands");
        QTest::addColumn<QString>("scope");
        // A port without an address: its base column is the 0 its registers count from.
        for (const auto& [name, device, base, scope] :
             {std::tuple{"simulated", Device::Simulated, 0x378, "port_378"},
              std::tuple{"ppdev", Device::Ppdev, 0x378, "port_378"},
              std::tuple{"ppdev by name", Device::PpdevByName, 0, "port_parport1"}}) {
            QTest::addRow("%s: three bytes on a worker, then Stop", name)
                << device << base << QStringList{"play 3", "stop"} << scope;
            QTest::addRow("%s: backward with Busy, the printer busy a while", name)
                << device << base
                << QStringList{"busy", "back", "status 00", "back", "status 98", "back", "stop"}
                << scope;
        }
        QTest::newRow("simulated: port bank with port 2 chosen")
            << Device::Simulated << 0x300 << QStringList{"output 2", "step", "step", "stop"}
            << "bank_300";
        QTest::newRow("simulated: port bank read back")
            << Device::Simulated << 0x300
            << QStringList{"input 2 A5", "read 2", "read 2", "input 5 3C", "read 5", "read 2"}
            << "bank_300";
    }
    void dumpHasTheTracesChanges() {
        QFETCH(Device, device);
        QFETCH(int, base);
        QFETCH(QStringList, commands);
        QFETCH(QString, scope);
        device_ = device;
        const bool byName = device == Device::PpdevByName;
        instrument_ = std::make_unique<Instrument>(
            device == Device::Simulated ? static_cast<PortIo&>(simulated_) : *ppdev_,
            SystemCalibrationClocks(), system_.Calls());
        instrument_->SetLoopsPerUs(0);
        instrument_->SetStepUs(0);
        instrument_->SetCycleLength(3);
        instrument_->SetSynchronized(false);
        instrument_->AddBytes(QByteArray("\x5A\xA5\x0F", 3));
        instrument_->SetOutput(byName ? instrument_->OutputOfText("parport1")
                                      : instrument_->IoBaseAt(uint16_t(base)));
        simulated_.takeLog();
        files_->ClearTrace();

        const int64_t before = Now();
        QVERIFY(instrument_->StartRecording());
        for (const QString& command : commands) {
            // The status set lands in the driver's trace where it takes effect.
            if (command.startsWith("status") && device != Device::Simulated)
                driverTrace_ << command;
            Run(command);
        }
        const std::optional<PortRecord> record = instrument_->StopRecording();
        const int64_t span = Now() - before;
        QVERIFY(record);
        QCOMPARE(record->lost, uint64_t(0));

        QTemporaryDir folder;
        const QString file = folder.filePath("play.vcd");
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(record->vcd.data(), qsizetype(record->vcd.size()));
        out.close();
        QByteArray complaint;
        const std::optional<QList<Change>> changes = SigrokChanges(file, &complaint);
        QVERIFY2(changes, complaint.constData());
        const QList<std::pair<QString, int>> predicted =
            PredictedChanges(DeviceTrace(), uint16_t(base), base == 0x378 || byName);
        QVERIFY(!predicted.isEmpty());
        const QString mismatch = Mismatch(*changes, predicted);
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
        QVERIFY(changes->back().time <= span);
        QCOMPARE(Vcd2FstComplaint(file), QByteArray());
        QVERIFY(record->vcd.find(("$scope module " + scope + " $end").toStdString()) !=
                std::string::npos);
    }

    // What the window's route panel and its tooltip tell of the record, after
    // the record's events: start, progress "P ELAPSED_S ACCESSES LOST", stop,
    // "save FILE", route (the port changed).
    void recordStatusTellsTheRecordsNews_data() {
        QTest::addColumn<QStringList>("events");
        QTest::addColumn<QString>("panel");
        QTest::addColumn<QString>("description");
        QTest::newRow("none yet") << QStringList{} << ""
                                  << "";
        QTest::newRow("just started")
            << QStringList{"start"} << "запись 0 с, 0 обращ."
            << "идёт запись: 0 с, обращений к порту записано 0, потеряно 0";
        QTest::newRow("running")
            << QStringList{"start", "P 12 48213 0"} << "запись 12 с, 48213 обращ."
            << "идёт запись: 12 с, обращений к порту записано 48213, потеряно 0";
        QTest::newRow("running with lost accesses")
            << QStringList{"start", "P 59 7 3"} << "запись 59 с, 7 обращ., потеряно 3"
            << "идёт запись: 59 с, обращений к порту записано 7, потеряно 3";
        QTest::newRow("minutes")
            << QStringList{"start", "P 65 1 0"} << "запись 1 мин 05 с, 1 обращ."
            << "идёт запись: 1 мин 05 с, обращений к порту записано 1, потеряно 0";
        QTest::newRow("hours")
            << QStringList{"start", "P 3725 1 0"} << "запись 1 ч 02 мин, 1 обращ."
            << "идёт запись: 1 ч 02 мин, обращений к порту записано 1, потеряно 0";
        QTest::newRow("port changed while running")
            << QStringList{"start", "P 2 5 0", "route"} << "запись 2 с, 5 обращ."
            << "идёт запись: 2 с, обращений к порту записано 5, потеряно 0";
        const QString unsaved =
            "запись остановлена и ждёт сохранения: щелчок правой кнопкой, "
            "«Сохранить запись…»";
        QTest::newRow("stopped") << QStringList{"start", "P 2 5 1", "stop"} << "запись не сохранена"
                                 << unsaved;
        QTest::newRow("stopped, port changed")
            << QStringList{"start", "stop", "route"} << "запись не сохранена" << unsaved;
        QTest::newRow("saved") << QStringList{"start", "stop", "save /tmp/records/walk.vcd"}
                               << "сохранено: walk.vcd"
                               << "запись сохранена в /tmp/records/walk.vcd";
        QTest::newRow("saved, port changed")
            << QStringList{"start", "stop", "save /tmp/walk.vcd", "route"} << ""
            << "";
        QTest::newRow("saved, started again")
            << QStringList{"start", "stop", "save /tmp/walk.vcd", "start"} << "запись 0 с, 0 обращ."
            << "идёт запись: 0 с, обращений к порту записано 0, потеряно 0";
    }
    void recordStatusTellsTheRecordsNews() {
        QFETCH(QStringList, events);
        QFETCH(QString, panel);
        QFETCH(QString, description);
        constexpr int64_t kStart = 5'000'000'000;
        RecordStatus status;
        for (const QString& event : events) {
            const QStringList words = event.split(' ');
            if (words[0] == "start") status.Started();
            if (words[0] == "P")
                status.Update({kStart, words[2].toULongLong(), words[3].toULongLong()},
                              kStart + words[1].toLongLong() * 1'000'000'000 + 999'999'999);
            if (words[0] == "stop") status.Stopped();
            if (words[0] == "save") status.SavedTo(words[1]);
            if (words[0] == "route") status.RouteChanged();
        }
        QCOMPARE(status.PanelText(), panel);
        QCOMPARE(status.Description(), description);
    }

    // A running record counts what it took from the ring, and what the ring
    // lost, for the window to show while it runs.
    void progressCountsTakenAndLostAccesses() {
        AccessRing ring;
        const RecordLayout layout{
            .base = 0x378, .printer = true, .resetPrinter = {}, .start = Now()};
        PortRecording recording(ring, layout);
        QCOMPARE(recording.Progress().started, layout.start);
        for (uint8_t value = 0; value < 10; ++value)
            ring.Push({Now(), 0x378, value, RecordedAccess::Kind::Out});
        QTRY_COMPARE_WITH_TIMEOUT(recording.Progress().accesses, uint64_t(10), kWaitLimitMs);
        for (uint64_t i = 0; i < AccessRing::kCapacity + 3; ++i)
            ring.Push({Now(), 0x378, uint8_t(i), RecordedAccess::Kind::Out});
        const PortRecord record = recording.Finish(Now());
        QCOMPARE(recording.Progress().lost, record.lost);
        QCOMPARE(recording.Progress().accesses + record.lost, AccessRing::kCapacity + 13);
    }
};

QTEST_GUILESS_MAIN(TestRecord)
#include "tst_record.moc"
