#include <QElapsedTimer>
#include <csignal>
#include <memory>

#include "FileLease.h"
#include "HeadlessFixture.h"
#include "ProcessState.h"

using namespace ProcessState;

// A play from the command line stopped by the system's requests to end: at
// once, even in the middle of a long delay, with Stop's byte 0 the last
// thing the port gets, and then ended by the signal; before the play, at
// once without touching a port; never by a signal its starter ignored.
class TestHeadlessStop : public QObject, HeadlessFixture {
    Q_OBJECT

    const QString program_ = QStringLiteral(GRANTED_EXECUTABLE);

    // Stop's byte 0 through the printer handshake, as the window's Stop
    // writes it.
    static QList<QByteArray> StopsByte() {
        return {"in 379 -> 80", "out 378 00", "in 378 -> 00", "out 37A 0A", "out 37A 0B"};
    }

private slots:
    void signalStopsAtOnce_data() {
        QTest::addColumn<int>("signal");
        QTest::addColumn<QString>("stepUs");
        for (const auto& [name, signal] :
             {std::pair{"SIGINT", SIGINT}, std::pair{"SIGTERM", SIGTERM},
              std::pair{"SIGHUP", SIGHUP}}) {
            QTest::addRow("%s, short delay", name) << signal << "1000";
            QTest::addRow("%s, within a delay of 10 s", name) << signal << "10000000";
        }
    }
    void signalStopsAtOnce() {
        QFETCH(int, signal);
        QFETCH(QString, stepUs);
        WriteProgramSettings(program_, "[TForm1]\nSpeed_Caption=625\nNBytes_Value=3\n");
        const QString file = WriteFile("seq.bin", "\1\2\3");
        const QByteArray settingsBefore = Settings();
        QProcess program;
        Start(program, program_,
              {"--play", file, "--simulate", "--trace", "--port", "378", "--step", stepUs});
        QByteArray trace;
        // The first byte played: the cursor starts one into the cycle.
        QTRY_VERIFY_WITH_TIMEOUT(
            (trace += program.readAllStandardOutput()).contains("out 378 02\n"), 20000);
        QVERIFY(ProcessState::Signal(program, signal));
        QElapsedTimer ending;
        ending.start();
        QVERIFY(program.waitForFinished(20000));
        // Far within the delay that was under way.
        QVERIFY2(ending.elapsed() < 5000, "the delay ran its whole length");
        // Ended by the signal itself, as a shell loop expects to see it.
        QCOMPARE(program.exitStatus(), QProcess::CrashExit);
        QCOMPARE(program.exitCode(), signal);
        // The play ends, its last lines with it, before the signal is raised
        // again.
        QCOMPARE(BesidePlayingAndIntervals(program.readAllStandardError()),
                 NormalWorkerLine(program_));
        trace += program.readAllStandardOutput();
        QList<QByteArray> lines = trace.split('\n');
        QCOMPARE(lines.takeLast(), QByteArray());
        QVERIFY(lines.size() > 5);
        QCOMPARE(lines.mid(lines.size() - 5), StopsByte());
        CheckSettingsKept(settingsBefore);
    }

    // As under nohup, or in the background of a shell without job control:
    // the play goes on through what its starter ignored.
    void ignoredSignalsStayIgnored() {
        WriteProgramSettings(program_, "[TForm1]\nSpeed_Caption=625\n");
        const QString file = WriteFile("seq.bin", "\1\2\3");
        QProcess program;
        Start(program, program_, {"--play", file, "--simulate", "--trace", "--step", "1000"}, [] {
            signal(SIGHUP, SIG_IGN);
            signal(SIGINT, SIG_IGN);
        });
        QByteArray trace;
        QTRY_VERIFY_WITH_TIMEOUT((trace += program.readAllStandardOutput()).contains("out 378 "),
                                 20000);
        const qint64 pid = program.processId();
        QCOMPARE(SignalSet(pid, "SigIgn:") & (SignalBit(SIGHUP) | SignalBit(SIGINT)),
                 SignalBit(SIGHUP) | SignalBit(SIGINT));
        QCOMPARE(SignalSet(pid, "SigCgt:") &
                     (SignalBit(SIGHUP) | SignalBit(SIGINT) | SignalBit(SIGTERM)),
                 SignalBit(SIGTERM));
        // The first request decides how the play ends.
        QCOMPARE(kill(pid_t(pid), SIGHUP), 0);
        QCOMPARE(kill(pid_t(pid), SIGINT), 0);
        QCOMPARE(kill(pid_t(pid), SIGTERM), 0);
        QVERIFY(program.waitForFinished(20000));
        QCOMPARE(program.exitStatus(), QProcess::CrashExit);
        QCOMPARE(program.exitCode(), SIGTERM);
    }

    // The start waits for a file: here the settings file, which another
    // program holds with a write lease, so that opening it to read waits
    // for the lease's break. A request that comes meanwhile ends the program
    // at once, and nothing reaches the port.
    void requestDuringTheStartTouchesNoPort_data() {
        QTest::addColumn<int>("signal");
        QTest::newRow("SIGTERM") << SIGTERM;
        QTest::newRow("SIGINT") << SIGINT;
    }
    void requestDuringTheStartTouchesNoPort() {
        QFETCH(int, signal);
        WriteProgramSettings(program_, "[TForm1]\nSpeed_Caption=625\n");
        const QString file = WriteFile("seq.bin", "\1\2\3");
        auto lease =
            std::make_unique<FileLease>(QDir(ConfigFolder()).filePath(SettingsName(program_)));
        if (!lease->Held()) QSKIP("no leases on this file system");
        QProcess program;
        Start(program, program_, {"--play", file, "--simulate", "--trace", "--bytes", "1"});
        // Or already playing, once a file layer opens without waiting.
        QByteArray trace;
        QVERIFY(QTest::qWaitFor(
            [&] {
                return WaitsInOpen(program.processId()) ||
                       !(trace += program.readAllStandardOutput()).isEmpty() ||
                       program.state() == QProcess::NotRunning;
            },
            20000));
        const bool waited = WaitsInOpen(program.processId());
        ProcessState::Signal(program, signal);
        const bool ended =
            program.state() == QProcess::NotRunning || program.waitForFinished(10000);
        lease.reset();
        QVERIFY2(ended, "the request waited for the file");
        if (waited) {
            QCOMPARE(program.exitStatus(), QProcess::CrashExit);
            QCOMPARE(program.exitCode(), signal);
            QCOMPARE(trace + program.readAllStandardOutput(), QByteArray());
        }
    }
};

QTEST_MAIN(TestHeadlessStop)
#include "tst_headlessstop.moc"
