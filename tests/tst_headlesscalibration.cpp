#include <unistd.h>

#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include "CapturedStreams.h"
#include "headless/HeadlessExit.h"
#include "headless/HeadlessPlay.h"
#include "port/PortGrant.h"
#include "process/SettingsFilePath.h"
#include "process/SystemPieces.h"

namespace {

// A tick that steps at every hundredth reading, each reading coming after a
// pass of 10 µs, while the thread has `share` of the processor: 1000 loops
// a microsecond.
CalibrationClocks Machine(double share) {
    auto reads = std::make_shared<int64_t>(0);
    return {[reads] { return uint32_t((*reads)++ / 100); },
            [reads, share] { return int64_t(double(*reads) * 10'000 * share); }};
}

// The system of a test: the calibration on `share` of the processor, no
// parallel port listed, the settings where XDG_CONFIG_HOME says.
SystemPieces System(double share) {
    return {.requestPorts = {},
            .listParports = [] { return std::vector<ListedParport>{}; },
            .clocks = Machine(share),
            // No play here gets as far as a worker.
            .scheduling = {},
            .showMessage = {},
            .settingsPath = &SettingsFilePath};
}

}  // namespace

// The command line's calibrations, on a machine to itself and on one whose
// other programs leave the thread half the processor: a busy machine gives
// no number, says so, and ends with an error.
class TestHeadlessCalibration : public QObject {
    Q_OBJECT

    QTemporaryDir config;

private slots:
    void initTestCase() {
        QVERIFY(config.isValid());
        // No settings file: the stored speed is the design's, and a play
        // calibrates first.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    }

    void calibrate_data() {
        QTest::addColumn<double>("share");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("out");
        QTest::addColumn<QByteArray>("err");
        QTest::newRow("to itself") << 1.0 << int(kExitDone) << QByteArray("1000\n") << QByteArray();
        QTest::newRow("busy") << 0.5 << int(kExitError) << QByteArray()
                              << QByteArray(
                                     "tst_headlesscalibration: could not calibrate: other "
                                     "programs kept the processor busy for 5 s\n");
    }
    void calibrate() {
        QFETCH(double, share);
        QFETCH(int, status);
        QFETCH(QByteArray, out);
        QFETCH(QByteArray, err);
        const Output output =
            Captured([&] { return CalibrateFromCommandLine(System(share), StandardStreams{}); });
        QCOMPARE(output.status, status);
        QCOMPARE(output.out, out);
        QCOMPARE(output.err, err);
    }

    // Nothing is played: the calibration comes before the first access.
    void playOnABusyMachine() {
        QTemporaryFile bytes;
        QVERIFY(bytes.open());
        QCOMPARE(bytes.write("\x01\x02"), 2);
        bytes.close();
        PlayOptions options;
        options.file = QFile::encodeName(bytes.fileName());
        options.simulate = true;
        const Output output = Captured([&] {
            return PlayFromCommandLine(options, System(0.5), StandardStreams{}, PortGrant{}).status;
        });
        QCOMPARE(output.status, int(kExitError));
        QCOMPARE(output.out, QByteArray());
        QCOMPARE(output.err, QByteArray("tst_headlesscalibration: could not calibrate: other "
                                        "programs kept the processor busy for 5 s: nothing was "
                                        "played\n"));
    }
};

QTEST_GUILESS_MAIN(TestHeadlessCalibration)
#include "tst_headlesscalibration.moc"
