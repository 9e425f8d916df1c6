#include <QTemporaryDir>
#include <QTest>
#include <filesystem>
#include <fstream>

#include "FakeFtdiCalls.h"
#include "PlayedScheduling.h"
#include "WaitLimit.h"
#include "ftdi/FtdiPortIo.h"
#include "ftdi/FtdiRate.h"
#include "ftdi/FtdiRefusalText.h"
#include "output/ByteWriter.h"
#include "output/OutputTarget.h"
#include "playback/Instrument.h"
#include "port/PrinterPort.h"
#include "port/SimulatedPortIo.h"

namespace {

void NoWait(uint32_t) {}

OutputName Board(uint8_t index) {
    return {0, OutputName::Kind::Ftdi, index};
}

// A continuous play to the relay board, at Step 2 µs streamed to its chip.
struct Streamed {
    PlayedScheduling scheduling;
    Instrument instrument;
    FakeFtdiCalls::Board& board;
    QStringList reports;
    Streamed(FtdiPortIo& port, FakeFtdiCalls& calls, int32_t stepUs = 2)
        : instrument(port, SystemCalibrationClocks(), scheduling.Calls()),
          board(calls.State("ftdi:A12345")) {
        instrument.SetLoopsPerUs(0);
        instrument.SetStepUs(stepUs);
        instrument.SetCycleLength(4);
        QByteArray bytes;
        for (char value = 0; value < 10; ++value) bytes += value;
        instrument.AddBytes(bytes);
        instrument.WhenDeviceGone(
            [this](const std::string& error) { reports << QString::fromStdString(error); });
        instrument.SetOutput(OutputTarget(Board(0)));
        instrument.PlayForward();
        instrument.PlayOnWorker();
    }
    // The bytes the chip got, which the worker writes meanwhile.
    size_t Written() {
        const ByteSequence::Held held = instrument.Bytes().Hold();
        return board.written.size();
    }
    std::vector<uint8_t> Bytes() {
        const ByteSequence::Held held = instrument.Bytes().Hold();
        return board.written;
    }
};

// Each byte is its own offset in the cycle: each next one is the
// cursor's step in a cycle of `length`.
bool Follows(uint8_t before, uint8_t after, int length) {
    return after == (before < length - 1 ? before + 1 : 0);
}

}  // namespace

class TestFtdi : public QObject {
    Q_OBJECT

    std::shared_ptr<FakeFtdiCalls> calls;
    SimulatedPortIo* simulated = nullptr;
    std::unique_ptr<FtdiPortIo> port;

private slots:
    void init() {
        calls = std::make_shared<FakeFtdiCalls>(RelayAndDualBoards());
        auto inner = std::make_unique<SimulatedPortIo>();
        simulated = inner.get();
        port = std::make_unique<FtdiPortIo>(std::move(inner), calls);
    }

    // The board each Port text names among a relay board and a dual chip's
    // two channels; -1 for none.
    void portText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("board");
        QTest::newRow("the first board") << "ftdi" << 0;
        QTest::newRow("in any case") << "FTDI" << 0;
        QTest::newRow("by serial") << "ftdi:A12345" << 0;
        QTest::newRow("by USB path") << "ftdi:1-1.4" << 0;
        QTest::newRow("a dual chip by path: channel A") << "ftdi:3-2" << 1;
        QTest::newRow("its channel B") << "ftdi:3-2:B" << 2;
        QTest::newRow("channel in lower case") << "ftdi:3-2:b" << 2;
        QTest::newRow("channel A named") << "ftdi:3-2:A" << 1;
        QTest::newRow("a channel the chip lacks") << "ftdi:3-2:C" << -1;
        QTest::newRow("a channel past D") << "ftdi:3-2:E" << -1;
        QTest::newRow("a channel on a chip of one") << "ftdi:A12345:B" << -1;
        QTest::newRow("a serial not on the bus") << "ftdi:B99999" << -1;
        QTest::newRow("a path not on the bus") << "ftdi:1-9" << -1;
        QTest::newRow("empty id") << "ftdi:" << -1;
        QTest::newRow("empty channel") << "ftdi:3-2:" << -1;
        QTest::newRow("no colon") << "ftdix" << -1;
    }
    void portText() {
        QFETCH(QString, text);
        QFETCH(int, board);
        const std::optional<OutputTarget> output =
            OutputOfText(text.toStdString(), {}, port->Boards());
        if (board < 0) QVERIFY(!output);
        if (board < 0) return;
        QVERIFY(output);
        QCOMPARE(*output, OutputTarget(Board(uint8_t(board))));
        QVERIFY(!TakesPrinterHandshake(*output));
    }

    void noBoardOnTheBus() {
        QVERIFY(!OutputOfText("ftdi", {}, {}));
        QVERIFY(port->Parports().empty());
        QVERIFY(!OutputOfText("ftdi", {},
                              FtdiPortIo(std::make_unique<SimulatedPortIo>(),
                                         std::make_shared<FakeFtdiCalls>(std::vector<FtdiBoard>{}))
                                  .Boards()));
    }

    void boardsOpenAtTheirFirstAccessOnly() {
        QCOMPARE(calls->State("ftdi:A12345").opens, 0);
        port->OutputOut(Board(0), kDataRegister, 1);
        port->OutputOut(Board(0), kDataRegister, 2);
        QCOMPARE(calls->State("ftdi:A12345").opens, 1);
        QCOMPARE(calls->State("ftdi:3-2:A").opens, 0);
    }

    // Each byte is the pins' new state, one write each, with no handshake:
    // neither Busy nor Ack is read, no register but the pins is touched.
    void bytesGoToThePinsAlone_data() {
        QTest::addColumn<int>("board");
        QTest::addColumn<QString>("portText");
        QTest::newRow("relay board") << 0 << "ftdi:A12345";
        QTest::newRow("dual chip's channel B") << 2 << "ftdi:3-2:B";
    }
    void bytesGoToThePinsAlone() {
        QFETCH(int, board);
        QFETCH(QString, portText);
        PortSelection selection;
        ByteWriter writer(*port, selection, &NoWait);
        writer.Busy = true;
        writer.Ack = true;
        writer.Output = OutputTarget(Board(uint8_t(board)));
        for (uint8_t value : {0x01, 0x80, 0x00, 0xFF}) writer.WriteByte(value);
        QCOMPARE(calls->State(portText.toStdString()).written,
                 (std::vector<uint8_t>{0x01, 0x80, 0x00, 0xFF}));
        QCOMPARE(writer.SentCount.load(), 4u);
        QVERIFY(simulated->takeLog().empty());
    }

    void readModeReadsThePins() {
        calls->State("ftdi:3-2:A").pins = 0x5A;
        QCOMPARE(port->OutputIn(Board(1), kDataRegister), uint8_t(0x5A));
    }

    void aBoardHasNoRegisterButItsPins() {
        QVERIFY_THROWS_EXCEPTION(PortError, port->OutputOut(Board(0), kControlRegister, 0x0B));
        QVERIFY_THROWS_EXCEPTION(PortError, port->OutputIn(Board(0), kStatusRegister));
        QVERIFY_THROWS_EXCEPTION(PortError, port->OutputOut(Board(3), kDataRegister, 1));
    }

    void anUnpluggedBoardEndsThePlay() {
        port->OutputOut(Board(0), kDataRegister, 1);
        calls->State("ftdi:A12345").gone = true;
        QVERIFY_THROWS_EXCEPTION(PortGone, port->OutputOut(Board(0), kDataRegister, 2));
        QVERIFY_THROWS_EXCEPTION(PortGone, port->OutputIn(Board(0), kDataRegister));
    }

    // A byte to an I/O base asks for the way to its addresses once: the
    // boards' layer stands aside, so the ports behind it are reached as
    // directly as without it.
    void ioBaseIsReachedPastTheBoards() {
        QCOMPARE(&port->WayTo(0x378, 3), static_cast<PortIo*>(simulated));
    }

    void routeNamesTheBoard() {
        const PortRoute route = port->RouteOfOutput(Board(2));
        QCOMPARE(route.kind, PortRoute::Kind::Usb);
        QCOMPARE(route.device, "FT2232H (Dual RS232-HS) at USB 3-2 channel B");
        QCOMPARE(port->RouteOfOutput(Board(0)).device,
                 "FT245R A12345 (FT245R USB FIFO) at USB 1-1.4");
    }

    // Why a board is refused and the mend, as the route, the doctor and an
    // access's error all say it.
    void refusals_data() {
        QTest::addColumn<int>("cause");
        QTest::addColumn<QString>("text");
        using Cause = FtdiRefusal::Cause;
        QTest::newRow("no permission")
            << int(Cause::NoPermission)
            << "no permission to open /dev/bus/usb/001/005; the package's udev rule "
               "60-velmara-ftdi.rules gives the user at the seat access to FTDI boards: "
               "install it, then run 'sudo udevadm trigger' or plug the board in again";
        QTest::newRow("held, by a program the kernel names")
            << int(Cause::Held)
            << "the board is held by sigrok-cli (4242); close that program and start again";
        QTest::newRow("a chip without bit-bang")
            << int(Cause::NoBitbang) << "the FT245R has no bit-bang mode; its pins cannot be set";
        QTest::newRow("gone") << int(Cause::Gone) << "the board left the USB bus";
        QTest::newRow("libftdi's own words") << int(Cause::Other) << "usb bulk write failed";
    }
    void refusals() {
        QFETCH(int, cause);
        QFETCH(QString, text);
        // A /proc where one process has the relay board's node open.
        QTemporaryDir proc;
        namespace fs = std::filesystem;
        const fs::path holder = fs::path(proc.path().toStdString()) / "4242";
        fs::create_directories(holder / "fd");
        fs::create_symlink("/dev/bus/usb/001/005", holder / "fd" / "7");
        fs::create_symlink("/dev/null", holder / "fd" / "0");
        std::ofstream(holder / "comm") << "sigrok-cli\n";
        fs::create_directories(fs::path(proc.path().toStdString()) / "self");

        calls->refusals["ftdi:A12345"] = {FtdiRefusal::Cause(cause), "usb bulk write failed"};
        FtdiPortIo refusing(std::make_unique<SimulatedPortIo>(), calls, proc.path().toStdString());
        const PortRoute route = refusing.RouteOfOutput(Board(0));
        QCOMPARE(route.kind, PortRoute::Kind::Refused);
        QCOMPARE(QString::fromStdString(route.refusal), text);
        try {
            refusing.OutputOut(Board(0), kDataRegister, 1);
            QFAIL("a refused board took a byte");
        } catch (const PortError& error) {
            QCOMPARE(QString::fromUtf8(error.what()), "No access to FTDI board 1: " + text);
        }
    }

    void heldByAnUnknownProgram() {
        QCOMPARE(FtdiRefusalText(RelayAndDualBoards()[0], {FtdiRefusal::Cause::Held, {}}, {}),
                 "another program holds the board; close that program and start again");
    }

    void chipsByTheirRelease_data() {
        QTest::addColumn<int>("bcdDevice");
        QTest::addColumn<QString>("chip");
        QTest::addColumn<int>("channels");
        QTest::newRow("FT232R, FT245R") << 0x600 << "FT232R" << 1;
        QTest::newRow("FT2232H") << 0x700 << "FT2232H" << 2;
        QTest::newRow("FT4232H") << 0x800 << "FT4232H" << 4;
        QTest::newRow("FT232H") << 0x900 << "FT232H" << 1;
        QTest::newRow("FT2232C") << 0x500 << "FT2232C" << 2;
        QTest::newRow("unknown") << 0x1234 << "FTDI" << 1;
    }
    void chipsByTheirRelease() {
        QFETCH(int, bcdDevice);
        QFETCH(QString, chip);
        QFETCH(int, channels);
        QCOMPARE(QString::fromStdString(FtdiChipOf(uint16_t(bcdDevice))), chip);
        QCOMPARE(FtdiChannelsOf(uint16_t(bcdDevice)), channels);
    }

    // The rate Step maps to on each chip: the divisor libftdi sends, the
    // byte interval it gives exactly, and what the program says of it.
    void rateOfStep_data() {
        QTest::addColumn<QString>("chip");
        QTest::addColumn<char>("channel");
        QTest::addColumn<int>("stepUs");
        QTest::addColumn<int>("baud");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("index");
        QTest::addColumn<double>("intervalNs");
        QTest::addColumn<QString>("text");
        QTest::newRow("FT232R exactly") << "FT232R" << char(0) << 7 << 142857 << 0x8005 << 0
                                        << 7000.0 << "Step 7 µs: the FT232R plays every 7.0000 µs";
        QTest::newRow("FT232R at 2 MBd, a divisor of its own")
            << "FT232R" << char(0) << 2 << 500000 << 1 << 0 << 2000.0
            << "Step 2 µs: the FT232R plays every 2.0000 µs";
        QTest::newRow("FT232R faster than its fastest")
            << "FT232R" << char(0) << 1 << 750000 << 0 << 0 << 4000.0 / 3
            << "Step 1 µs: the FT232R's fastest is 1.3333 µs";
        QTest::newRow("FT232R by whole bytes a second, the nearer of two")
            << "FT232R" << char(0) << 7000 << 143 << 0x947C << 1 << 6993000.0
            << "Step 7000 µs: the FT232R's nearest is 6993.0000 µs";
        QTest::newRow("FT232R at its slowest")
            << "FT232R" << char(0) << 22000 << 45 << 0xFFFF << 1 << 131071 * 500 / 3.0
            << "Step 22000 µs: the FT232R's nearest is 21845.1667 µs";
        QTest::newRow("FT245R as FT232R")
            << "FT245R" << char(0) << 7 << 142857 << 0x8005 << 0 << 7000.0
            << "Step 7 µs: the FT245R plays every 7.0000 µs";
        QTest::newRow("FT2232H channel B at 12 MHz")
            << "FT2232H" << 'B' << 1 << 1000000 << 3 << 0x202 << 1000.0
            << "Step 1 µs: the FT2232H plays every 1.0000 µs";
        QTest::newRow("FT232H") << "FT232H" << char(0) << 3 << 333333 << 9 << 0x201 << 3000.0
                                << "Step 3 µs: the FT232H plays every 3.0000 µs";
        QTest::newRow("FT232H faster than its fastest")
            << "FT232H" << char(0) << 0 << 3000000 << 0 << 0x201 << 1000.0 / 3
            << "Step 0 µs: the FT232H's fastest is 0.3333 µs";
    }
    void rateOfStep() {
        QFETCH(QString, chip);
        QFETCH(char, channel);
        QFETCH(int, stepUs);
        QFETCH(int, baud);
        QFETCH(int, value);
        QFETCH(int, index);
        QFETCH(double, intervalNs);
        QFETCH(QString, text);
        const std::optional<FtdiRate> rate = FtdiRateOf(chip.toStdString(), channel, stepUs);
        QVERIFY(rate);
        QCOMPARE(rate->baud, baud);
        QCOMPARE(int(rate->value), value);
        QCOMPARE(int(rate->index), index);
        QCOMPARE(rate->IntervalNs(), intervalNs);
        QCOMPARE(QString::fromStdString(FtdiRateText(chip.toStdString(), stepUs)), text);
    }

    // A Step slower than the chip's slowest, or a chip without a clock the
    // program knows: the host times the bytes.
    void stepsTheChipCannotKeep_data() {
        QTest::addColumn<QString>("chip");
        QTest::addColumn<int>("stepUs");
        QTest::addColumn<QString>("text");
        QTest::newRow("FT232R")
            << "FT232R" << 24000
            << "Step 24000 µs: slower than the FT232R's slowest, 21845.1667 µs; the host times "
               "each byte";
        QTest::newRow("FT4232H") << "FT4232H" << 1000000
                                 << "Step 1000000 µs: slower than the FT4232H's slowest, "
                                    "21845.1667 µs; the host times each byte";
        QTest::newRow("the first chip") << "FT8U232AM" << 7 << "";
    }
    void stepsTheChipCannotKeep() {
        QFETCH(QString, chip);
        QFETCH(int, stepUs);
        QFETCH(QString, text);
        QVERIFY(!FtdiRateOf(chip.toStdString(), 0, stepUs));
        QCOMPARE(QString::fromStdString(FtdiRateText(chip.toStdString(), stepUs)), text);
    }

    void streamedPlayKeepsTheCycleAndTheRate() {
        Streamed play(*port, *calls);
        QTRY_VERIFY_WITH_TIMEOUT(play.Written() >= 600, kWaitLimitMs);
        play.instrument.SetCycleLength(2);
        const size_t changedAt = play.Written();
        QTRY_VERIFY_WITH_TIMEOUT(play.Written() >= changedAt + 600, kWaitLimitMs);
        play.instrument.Stop();
        play.instrument.EndWorkers();
        const std::vector<uint8_t> bytes = play.board.written;
        QCOMPARE(bytes.front(), uint8_t(1));
        // Four to a cycle up to the change, two after it.
        size_t k = 1;
        while (k < bytes.size() - 1 && Follows(bytes[k - 1], bytes[k], 4)) ++k;
        QVERIFY(k >= 600);
        QVERIFY(k <= changedAt + 2);
        for (size_t i = k; i < bytes.size() - 1; ++i) QVERIFY(Follows(bytes[i - 1], bytes[i], 2));
        // The rate asked once, then Stop: the chip's buffer purged, then 0.
        QCOMPARE(play.board.bauds, std::vector<int>{500000});
        QCOMPARE(play.board.purgedAt, std::vector<size_t>{bytes.size() - 1});
        QCOMPARE(bytes.back(), uint8_t(0));
        QCOMPARE(play.board.pins, uint8_t(0));
        // The intervals reported are the chip's.
        QCOMPARE(WholeMicroseconds(play.instrument.Intervals().medianNs), 2);
        QCOMPARE(play.instrument.Streaming().intervalNs, 2000.0);
        QCOMPARE(play.instrument.Streaming().bytes, uint64_t(bytes.size() - 1));
        QVERIFY(play.reports.isEmpty());
    }

    void aNewStepAsksTheChipForItsRate() {
        Streamed play(*port, *calls);
        QTRY_VERIFY_WITH_TIMEOUT(play.Written() >= 10, kWaitLimitMs);
        const size_t changedAt = play.Written();
        play.instrument.SetStepUs(7);
        // The rates asked are read once the worker has ended: the fake's
        // record is the worker's alone until then. More than two of the
        // chip's buffers after the change, a refill has come since.
        QTRY_VERIFY_WITH_TIMEOUT(play.Written() >= changedAt + 600, kWaitLimitMs);
        play.instrument.Stop();
        play.instrument.EndWorkers();
        QCOMPARE(play.board.bauds, (std::vector<int>{500000, 142857}));
    }

    // Pause stops the streaming and purges nothing: the chip sets what it
    // holds, then its pins hold the last byte, which the cursor shows.
    void pauseHoldsThePins() {
        Streamed play(*port, *calls);
        QTRY_VERIFY_WITH_TIMEOUT(play.Written() >= 300, kWaitLimitMs);
        play.instrument.TogglePause();
        play.instrument.StopWorker();
        play.instrument.EndWorkers();
        QVERIFY(play.board.purgedAt.empty());
        const PlaybackCursor cursor = play.instrument.Cursor();
        QCOMPARE(play.board.pins, uint8_t(cursor.Position()));
        QCOMPARE(play.board.written.back(), uint8_t(cursor.Position()));
        QVERIFY(play.instrument.IsPlaying());
    }

    // The cursor is the last byte handed to the chip: it leads the pins by
    // what is kept ahead, 20 ms of bytes, no more than the chip holds.
    void theCursorLeadsThePinsByTheDepth_data() {
        QTest::addColumn<QString>("chip");
        QTest::addColumn<int>("stepUs");
        QTest::addColumn<int>("bytes");
        QTest::newRow("FT232R at its fastest: its buffer") << "FT232R" << 1 << 256;
        QTest::newRow("FT232R at 1 ms: 20 ms") << "FT232R" << 1000 << 20;
        QTest::newRow("FT2232H at 2 µs: its buffer") << "FT2232H" << 2 << 4096;
        QTest::newRow("FT232R at its slowest: two") << "FT232R" << 21000 << 2;
    }
    void theCursorLeadsThePinsByTheDepth() {
        QFETCH(QString, chip);
        QFETCH(int, stepUs);
        QFETCH(int, bytes);
        const std::optional<FtdiRate> rate = FtdiRateOf(chip.toStdString(), 0, stepUs);
        QVERIFY(rate);
        QCOMPARE(StreamedPlay::AheadBytes(chip.toStdString(), *rate), int64_t(bytes));
    }

    void anUnpluggedBoardEndsTheStreamedPlay() {
        calls->State("ftdi:A12345").goneAfter = 500;
        Streamed play(*port, *calls);
        QTRY_VERIFY_WITH_TIMEOUT(!play.instrument.IsPlaying(), kWaitLimitMs);
        play.instrument.EndWorkers();
        QCOMPARE(play.reports, QStringList{"No access to FTDI board 1: the board left the USB bus"});
    }

    // A Step the chip cannot keep: the host times each byte, the chip's
    // rate never set.
    void aSlowStepIsTimedByTheHost() {
        Streamed play(*port, *calls, 30000);
        QTRY_VERIFY_WITH_TIMEOUT(play.Written() >= 2, kWaitLimitMs);
        play.instrument.Stop();
        play.instrument.EndWorkers();
        QVERIFY(play.board.bauds.empty());
    }

    void boardPortTexts() {
        QStringList texts;
        for (const FtdiBoard& board : RelayAndDualBoards())
            texts << QString::fromStdString(board.PortText());
        QCOMPARE(texts, (QStringList{"ftdi:A12345", "ftdi:3-2:A", "ftdi:3-2:B"}));
    }
};

QTEST_APPLESS_MAIN(TestFtdi)
#include "tst_ftdi.moc"
