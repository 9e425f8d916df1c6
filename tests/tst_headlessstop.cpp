#include <QElapsedTimer>
#include <csignal>

#include "HeadlessFixture.h"

// A play from the command line stopped by the system's requests to end: at
// once, even in the middle of a long delay, with Stop's byte 0 the last
// thing the port gets.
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
        QCOMPARE(kill(pid_t(program.processId()), signal), 0);
        QElapsedTimer ending;
        ending.start();
        QVERIFY(program.waitForFinished(20000));
        // Far within the delay that was under way.
        QVERIFY2(ending.elapsed() < 5000, "the delay ran its whole length");
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 130);
        QCOMPARE(program.readAllStandardError(), QByteArray());
        trace += program.readAllStandardOutput();
        QList<QByteArray> lines = trace.split('\n');
        QCOMPARE(lines.takeLast(), QByteArray());
        QVERIFY(lines.size() > 5);
        QCOMPARE(lines.mid(lines.size() - 5), StopsByte());
        CheckSettingsKept(settingsBefore);
    }
};

QTEST_MAIN(TestHeadlessStop)
#include "tst_headlessstop.moc"
