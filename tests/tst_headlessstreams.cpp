#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <csignal>

#include "HeadlessFixture.h"
#include "ProcessState.h"
#include "WindowProgram.h"

namespace {

// The write end of a pipe whose reader has closed, as a shell leaves it
// after `| true`, or a terminal that went away: every write to it fails.
int GoneReader() {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) return -1;
    close(ends[0]);
    return ends[1];
}

// In the child: the gone reader in place of the streams asked for, and
// SIGPIPE at its default, as a shell starts a program.
std::function<void()> IntoGoneReader(int gone, bool output, bool error) {
    return [gone, output, error] {
        signal(SIGPIPE, SIG_DFL);
        if (output) dup2(gone, STDOUT_FILENO);
        if (error) dup2(gone, STDERR_FILENO);
    };
}

}  // namespace

// A play from the command line and the descriptors it was given: closed
// ones, a full device, a pipe whose reader takes nothing, a pipe whose
// reader has gone.
class TestHeadlessStreams : public QObject, HeadlessFixture {
    Q_OBJECT

    const QString program_ = QStringLiteral(GRANTED_EXECUTABLE);

    QString Sequence() const { return WriteFile("seq.bin", "\1\2\3"); }

    // The trace of the same play to streams that are read.
    QByteArray ReadTrace(const QStringList& arguments) const {
        const Ended ended = Run(program_, arguments);
        return ended.status == 0 ? ended.out : QByteArray("status %1").append(ended.status);
    }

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
        const QByteArray others = BesidePlayingAndIntervals(errors);
        QCOMPARE(others.count('\n'), played ? 2 : 1);
        QCOMPARE(others.startsWith(NormalWorkerLine(program_)), played);
    }

    // What finds no reader is lost, and only that: the play, its Stop and
    // the printer reset at its end go on as they would, the record is
    // written, and the status tells what the play did. A trace whose reader
    // went is incomplete, as on a full disk.
    void goneReaderLosesOnlyWhatWasSentToIt_data() {
        QTest::addColumn<bool>("output");
        QTest::addColumn<bool>("error");
        QTest::addColumn<bool>("trace");
        QTest::addColumn<int>("status");
        QTest::newRow("standard error") << false << true << true << 0;
        QTest::newRow("standard output and error") << true << true << false << 0;
        QTest::newRow("the trace's") << true << false << true << 1;
        QTest::newRow("the trace's and standard error") << true << true << true << 1;
    }
    void goneReaderLosesOnlyWhatWasSentToIt() {
        QFETCH(bool, output);
        QFETCH(bool, error);
        QFETCH(bool, trace);
        QFETCH(int, status);
        const QString dump = home.filePath("play.vcd");
        QStringList arguments{"--play", Sequence(), "--simulate", "--port", "378", "--bytes", "3"};
        if (trace) arguments << "--trace";
        const QByteArray traced = trace && !output ? ReadTrace(arguments) : QByteArray();
        arguments << "--record" << dump;
        const int gone = GoneReader();
        QVERIFY(gone >= 0);
        QProcess program;
        Start(program, program_, arguments, IntoGoneReader(gone, output, error));
        close(gone);
        QVERIFY(program.waitForFinished(20000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), status);
        // Stop's byte and the reset of the printer ports end it.
        if (trace && !output) {
            QVERIFY(
                traced.endsWith("out 378 00\nin 378 -> 00\nout 37A 0A\nout 37A 0B\n"
                                "init 0\ninit 1\ninit 2\n"));
            QCOMPARE(program.readAllStandardOutput(), traced);
        }
        if (!error) {
            const QByteArray errors = program.readAllStandardError();
            QVERIFY2(errors.contains(": the trace could not be written: Broken pipe\n"),
                     errors.constData());
        }
        QFile written(dump);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QVERIFY(written.readAll().contains("$enddefinitions $end"));
    }

    // The window too: with standard error gone it starts, goes on, and ends
    // on SIGTERM as it would, with its settings saved. Qt's own messages
    // are the first to meet the gone reader. Nothing that it starts finds
    // SIGPIPE ignored.
    void windowGoesOnWithStandardErrorGone() {
        const QString config = home.filePath("window");
        const int gone = GoneReader();
        QVERIFY(gone >= 0);
        qputenv("QT_LOGGING_RULES", "qt.qpa.*.debug=true");
        QProcess program;
        WindowProgram::Start(program, program_, config, IntoGoneReader(gone, false, true));
        qunsetenv("QT_LOGGING_RULES");
        close(gone);
        QVERIFY(QTest::qWaitFor([&] { return ProcessState::WaitsForEvents(program.processId()); },
                                60000));
        QCOMPARE(ProcessState::SignalSet(program.processId(), "SigIgn:") &
                     ProcessState::SignalBit(SIGPIPE),
                 0u);
        QVERIFY(ProcessState::Signal(program, SIGTERM));
        QVERIFY(program.waitForFinished(20000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
        QVERIFY(QFileInfo(QDir(config).filePath(SettingsName(program_))).isFile());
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
        const QByteArray others = BesidePlayingAndIntervals(errors);
        QVERIFY2(others.startsWith(NormalWorkerLine(program_)), errors.constData());
        QCOMPARE(others.count('\n'), 2);
    }
};

QTEST_MAIN(TestHeadlessStreams)
#include "tst_headlessstreams.moc"
