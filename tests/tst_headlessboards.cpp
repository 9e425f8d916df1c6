#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <vector>

#include "CapturedStreams.h"
#include "FakeFtdiCalls.h"
#include "headless/HeadlessExit.h"
#include "headless/HeadlessOptions.h"
#include "headless/HeadlessPlay.h"
#include "port/Calibration.h"
#include "port/PortGrant.h"
#include "process/SchedulingCalls.h"
#include "process/SettingsFilePath.h"
#include "process/SystemPieces.h"

// A play from the command line to the FTDI boards a test puts on the bus,
// in the test's own process: no parallel port listed, raw port I/O refused,
// the boards answered by the fake.
class TestHeadlessBoards : public QObject {
    Q_OBJECT

    QTemporaryDir config;
    std::shared_ptr<FakeFtdiCalls> calls;

    SystemPieces System() {
        return {.requestPorts = {},
                .listParports = [] { return std::vector<ListedParport>{}; },
                .ftdiCalls = [this] { return calls; },
                .clocks = SystemCalibrationClocks(),
                .scheduling = SystemSchedulingCalls(),
                .showMessage = {},
                .settingsPath = &SettingsFilePath};
    }

    Output Play(const QStringList& arguments) {
        const HeadlessCommand command =
            ParseHeadlessCommand(QStringList{QStringLiteral("velmara")} + arguments);
        if (command.kind != HeadlessCommand::Kind::Play) return {};
        return Captured([&] {
            return PlayFromCommandLine(command.play, System(), StandardStreams{},
                                       PortGrant{nullptr, "refused by the test"})
                .status;
        });
    }

private slots:
    void initTestCase() {
        QVERIFY(config.isValid());
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
        // A stored speed: no calibration before the play.
        QFile settings(SettingsFilePath());
        QVERIFY(settings.open(QIODevice::WriteOnly));
        settings.write("[TForm1]\nSpeed_Caption=625\n");
    }
    void init() { calls = std::make_shared<FakeFtdiCalls>(RelayAndDualBoards()); }

    // The board that --port names gets the start's 0, each byte once and
    // Stop's 0; the others are never opened.
    void playsToTheBoardNamed_data() {
        QTest::addColumn<QString>("port");
        QTest::addColumn<QString>("board");  // FtdiBoard::PortText
        QTest::newRow("the first") << "ftdi"
                                   << "ftdi:A12345";
        QTest::newRow("by serial") << "ftdi:A12345"
                                   << "ftdi:A12345";
        QTest::newRow("a channel by path") << "ftdi:3-2:B"
                                           << "ftdi:3-2:B";
    }
    void playsToTheBoardNamed() {
        QFETCH(QString, port);
        QFETCH(QString, board);
        const QString file = config.filePath(QStringLiteral("three.bin"));
        QFile bytes(file);
        QVERIFY(bytes.open(QIODevice::WriteOnly));
        bytes.write("\x01\x02\x03");
        bytes.close();
        const Output output =
            Play({"--play", file, "--port", port, "--step", "1", "--cycles", "1"});
        QCOMPARE(output.status, int(kExitDone));
        QVERIFY2(output.err.contains("way: libftdi, "), output.err.constData());
        QCOMPARE(calls->State(board.toStdString()).written, (std::vector<uint8_t>{0, 2, 3, 1, 0}));
        for (const FtdiBoard& other : RelayAndDualBoards())
            if (other.PortText() != board.toStdString())
                QCOMPARE(calls->State(other.PortText()).opens, 0);
    }

    // Nothing is played where the board is missing or refused: the reason,
    // and the mend where there is one.
    void boardNotPlayed_data() {
        QTest::addColumn<QString>("port");
        QTest::addColumn<int>("refusal");  // FtdiRefusal::Cause of ftdi:A12345; -1 none
        QTest::addColumn<QByteArray>("error");
        QTest::newRow("a serial not on the bus")
            << "ftdi:B99999" << -1
            << QByteArray(
                   "no port: no FTDI board on the USB bus is ftdi:B99999 (--ports lists "
                   "the boards found)");
        QTest::newRow("no permission")
            << "ftdi" << int(FtdiRefusal::Cause::NoPermission)
            << QByteArray(
                   "no access to port FTDI board 1: no permission to open "
                   "/dev/bus/usb/001/005; the package's udev rule");
        QTest::newRow("no bit-bang") << "ftdi" << int(FtdiRefusal::Cause::NoBitbang)
                                     << QByteArray(
                                            "no access to port FTDI board 1: the FT245R "
                                            "has no bit-bang mode");
    }
    void boardNotPlayed() {
        QFETCH(QString, port);
        QFETCH(int, refusal);
        QFETCH(QByteArray, error);
        if (refusal >= 0) calls->refusals["ftdi:A12345"] = {FtdiRefusal::Cause(refusal), {}};
        const QString file = config.filePath(QStringLiteral("one.bin"));
        QFile bytes(file);
        QVERIFY(bytes.open(QIODevice::WriteOnly));
        bytes.write("\x01");
        bytes.close();
        const Output output = Play({"--play", file, "--port", port});
        QCOMPARE(output.status, int(kExitError));
        QVERIFY2(output.err.contains(error), output.err.constData());
        QVERIFY(calls->State("ftdi:A12345").written.empty());
    }
};

QTEST_GUILESS_MAIN(TestHeadlessBoards)
#include "tst_headlessboards.moc"
