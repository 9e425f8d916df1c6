#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <csignal>

#include "HeadlessFixture.h"
#include "ProcessState.h"

// A play from the command line and the descriptors it was given: closed
// ones, a full device, a pipe whose reader takes nothing.
class TestHeadlessStreams : public QObject, HeadlessFixture {
    Q_OBJECT

    const QString program_ = QStringLiteral(GRANTED_EXECUTABLE);

    QString Sequence() const { return WriteFile("seq.bin", "\1\2\3"); }

private slots:
    void init() { WriteProgramSettings(program_, "[TForm1]\nSpeed_Caption=625\n"); }

    // Whatever is written to them is lost, not sent into a file that the
    // program or a library opened.
    void closedDescriptorsOpenOnDevNull() {
        QProcess program;
        Start(program, program_, {"--play", Sequence(), "--simulate", "--step", "1000"}, [] {
            close(STDIN_FILENO);
            close(STDOUT_FILENO);
            close(STDERR_FILENO);
        });
        QVERIFY(QTest::qWaitFor([&] { return ProcessState::WaitsForEvents(program.processId()); },
                                20000));
        for (int descriptor = 0; descriptor <= 2; ++descriptor) {
            const QString link =
                QStringLiteral("/proc/%1/fd/%2").arg(program.processId()).arg(descriptor);
            QCOMPARE(QFile::symLinkTarget(link), QStringLiteral("/dev/null"));
        }
        QVERIFY(ProcessState::Signal(program, SIGTERM));
        QVERIFY(program.waitForFinished(20000));
    }

    // What does not reach standard output is an error, with one line that
    // says so: the trace, and the short answers alike.
    void outputNotWritten_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("output");
        QTest::addColumn<QByteArray>("reported");
        QTest::addColumn<bool>("played");
        const QStringList trace{"--simulate", "--trace", "--bytes", "3"};
        QTest::newRow("trace to /dev/full")
            << trace << "/dev/full" << QByteArray(": the trace could not be written: ") << true;
        QTest::newRow("trace, standard output closed")
            << trace << QString() << QByteArray(": --trace: standard output is closed\n") << false;
        QTest::newRow("--version to /dev/full")
            << QStringList{"--version"} << "/dev/full"
            << QByteArray(": cannot write to standard output: ") << false;
        QTest::newRow("--help, standard output closed")
            << QStringList{"--help"} << QString() << QByteArray(": standard output is closed\n")
            << false;
        QTest::newRow("--calibrate, standard output closed")
            << QStringList{"--calibrate"} << QString()
            << QByteArray(": standard output is closed\n") << false;
    }
    void outputNotWritten() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, output);
        QFETCH(QByteArray, reported);
        QFETCH(bool, played);
        if (arguments.contains("--simulate"))
            arguments = QStringList{"--play", Sequence()} + arguments;
        QProcess program;
        if (!output.isEmpty()) program.setStandardOutputFile(output);
        const auto closeOutput = [] { close(STDOUT_FILENO); };
        Start(program, program_, arguments,
              output.isEmpty() ? std::function<void()>(closeOutput) : std::function<void()>());
        QVERIFY(program.waitForFinished(20000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 1);
        const QByteArray errors = program.readAllStandardError();
        QVERIFY2(errors.contains(reported), errors.constData());
        // A play ends with how its worker ran, and only then is the trace
        // found short.
        const QByteArray others = BesideIntervals(errors);
        QCOMPARE(others.count('\n'), played ? 2 : 1);
        QCOMPARE(others.startsWith(NormalWorkerLine(program_)), played);
    }

    // A reader that takes nothing: the limit and a signal end the play all
    // the same, and the trace is reported incomplete.
    void unreadTraceHoldsNothingUp_data() {
        QTest::addColumn<bool>("bySignal");
        QTest::newRow("--seconds") << false;
        QTest::newRow("SIGTERM") << true;
    }
    void unreadTraceHoldsNothingUp() {
        QFETCH(bool, bySignal);
        const QString fifo = home.filePath(QTest::currentDataTag());
        QCOMPARE(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        // Open, and never read.
        const int reader = open(QFile::encodeName(fifo).constData(), O_RDONLY | O_NONBLOCK);
        QVERIFY(reader >= 0);
        QProcess program;
        program.setStandardOutputFile(fifo);
        QStringList arguments{"--play", Sequence(), "--simulate", "--trace", "--step", "1"};
        if (!bySignal)
            arguments << "--seconds"
                      << "0.5";
        Start(program, program_, arguments);
        if (bySignal) {
            // Full once what it holds stops growing while the play goes on
            // (the kernel leaves pages of a pipe part filled, so its size
            // does not tell): from then on the trace's lines wait.
            int held = -1;
            QElapsedTimer unchanged;
            const auto pipeFull = [&] {
                int unread = 0;
                if (ioctl(reader, FIONREAD, &unread) != 0) return false;
                if (unread != held) {
                    held = unread;
                    unchanged.start();
                }
                return held > 0 && unchanged.elapsed() >= 300;
            };
            QVERIFY(QTest::qWaitFor(pipeFull, 20000));
            QVERIFY(ProcessState::Signal(program, SIGTERM));
        }
        const bool ended = program.waitForFinished(20000);
        close(reader);
        QVERIFY2(ended, "the play waited for the trace's reader");
        if (bySignal) {
            QCOMPARE(program.exitStatus(), QProcess::CrashExit);
            QCOMPARE(program.exitCode(), SIGTERM);
        } else {
            QCOMPARE(program.exitStatus(), QProcess::NormalExit);
            QCOMPARE(program.exitCode(), 1);
        }
        const QByteArray errors = program.readAllStandardError();
        QVERIFY2(errors.contains(": the trace is incomplete: "), errors.constData());
        const QByteArray others = BesideIntervals(errors);
        QVERIFY2(others.startsWith(NormalWorkerLine(program_)), errors.constData());
        QCOMPARE(others.count('\n'), 2);
    }
};

QTEST_MAIN(TestHeadlessStreams)
#include "tst_headlessstreams.moc"
