// The program under a tracer that stops it at each system call, as strace
// does: its calibration reads the thread's processor time by one at each
// pass, so that every stretch it measures looks shared. Where it fails, the
// program names the tracer and the ways round it, and never blames other
// programs; the window in its own words.
#include <signal.h>

#include <QRegularExpression>
#include <QScopeGuard>
#include <QStandardPaths>

#include "HeadlessFixture.h"
#include "WindowProgram.h"
#include "process/Tracer.h"

namespace {

// strace, following the program's threads, its own output thrown away.
// How long it holds the program at a stop depends on the machine: a few
// microseconds where its processors are all awake, far longer where they
// sleep between the stops. Each reading of the processor time is held
// 100 µs, a tenth of a stretch, so that every stretch looks shared on any
// machine, as it does on an idle one.
QStringList Traced(const QString& executable, const QStringList& arguments) {
    return QStringList{"-f", "-o",      "/dev/null", "-e", "inject=clock_gettime:delay_exit=100",
                       "--", executable} +
           arguments;
}

// LeakSanitizer cannot look at a process under ptrace.
void TakeNoLeakCheckUnderTrace() {
    const QByteArray asan = qgetenv("ASAN_OPTIONS");
    qputenv("ASAN_OPTIONS", asan + (asan.isEmpty() ? "" : ":") + "detect_leaks=0");
}

}  // namespace

class TestTraced : public QObject, HeadlessFixture {
    Q_OBJECT

    const QString program_ = QStringLiteral(GRANTED_EXECUTABLE);
    QString strace_;

    QString Name() const { return QFileInfo(program_).fileName(); }
    QString SettingsFile() const { return QDir(ConfigFolder()).filePath(SettingsName(program_)); }

private slots:
    void initTestCase() {
        strace_ = QStandardPaths::findExecutable(QStringLiteral("strace"));
        if (strace_.isEmpty()) QSKIP("strace is not installed (scripts/install-deps.sh --tests)");
        TakeNoLeakCheckUnderTrace();
    }

    void tracerFromStatus_data() {
        QTest::addColumn<QByteArray>("status");
        QTest::addColumn<int>("tracer");  // 0: none
        const QByteArray before = "Name:\tvelmara\nState:\tR (running)\nPPid:\t1\n";
        const QByteArray after = "Uid:\t0\t0\t0\t0\n";
        QTest::newRow("not traced") << before + "TracerPid:\t0\n" + after << 0;
        QTest::newRow("traced") << before + "TracerPid:\t4242\n" + after << 4242;
        QTest::newRow("traced, the last line") << before + "TracerPid:\t17" << 17;
        QTest::newRow("no such line") << before + after << 0;
        QTest::newRow("not a number") << before + "TracerPid:\t12x\n" + after << 0;
        QTest::newRow("a line that only starts alike") << "XTracerPid:\t9\n" + after << 0;
        QTest::newRow("empty") << QByteArray() << 0;
    }
    void tracerFromStatus() {
        QFETCH(QByteArray, status);
        QFETCH(int, tracer);
        const std::optional<pid_t> found = TracerPidInStatus(status.toStdString());
        QCOMPARE(found.value_or(0), tracer);
    }

    // A first start, with no stored speed: the calibration fails under the
    // tracer, and the message says why and how to get round it.
    void commandLineNamesTheTracer_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("end");
        QTest::newRow("--play") << QStringList{"--play",  "",        "--simulate",
                                               "--trace", "--bytes", "3"}
                                << ": nothing was played\n";
        QTest::newRow("--calibrate") << QStringList{"--calibrate"} << "\n";
    }
    void commandLineNamesTheTracer() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, end);
        if (arguments.first() == "--play") arguments[1] = WriteFile("seq.bin", "\1\2\3");
        const Ended ended = Run(strace_, Traced(program_, arguments));
        QCOMPARE(ended.status, 1);
        QCOMPARE(ended.out, QByteArray());
        const QString said = QString::fromUtf8(ended.err);
        const QRegularExpression message(
            "^" + QRegularExpression::escape(Name()) +
            QStringLiteral(": could not calibrate: traced by strace \\(pid [0-9]+\\), which stops "
                           "the program at each system call, .*") +
            QRegularExpression::escape(QStringLiteral("Speed_Caption=N under [TForm1] in ") +
                                       SettingsFile()) +
            ".*strace -f --seccomp-bpf.*\\)" + QRegularExpression::escape(end) + "$");
        QVERIFY2(message.match(said).hasMatch(), qPrintable(said));
        QVERIFY2(!said.contains("other programs"), qPrintable(said));
    }

    // The window keeps the design's speed, in red, and says the same on
    // standard error as in the tooltip.
    void windowNamesTheTracer() {
        QProcess tracer;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        environment.insert("XDG_CONFIG_HOME", ConfigFolder());
        environment.remove("SUDO_UID");
        WindowProgram::WrittenLanguage(environment);
        tracer.setProcessEnvironment(environment);
        tracer.start(strace_, Traced(program_, {}));
        QVERIFY(tracer.waitForStarted());
        // The window itself, which strace would leave running untraced.
        const auto endWindow = [&] {
            QFile children(QStringLiteral("/proc/%1/task/%1/children").arg(tracer.processId()));
            if (children.open(QIODevice::ReadOnly))
                if (const int window = children.readAll().trimmed().toInt(); window > 0)
                    kill(pid_t(window), SIGTERM);
            return tracer.waitForFinished(60000);
        };
        auto endOnFailure = qScopeGuard(endWindow);
        QByteArray errors;
        const auto said = [&](const QByteArray& text) {
            return (errors += tracer.readAllStandardError()).contains(text);
        };
        QTRY_VERIFY_WITH_TIMEOUT(said("Калибровка не удалась: "), 120000);
        QTRY_VERIFY_WITH_TIMEOUT(said("=…\n") || said("1000.\n"), 20000);
        const QRegularExpression message(
            QRegularExpression::escape(Name()) +
            QStringLiteral(": Калибровка не удалась: программу трассирует strace \\(PID [0-9]+\\), "
                           "останавливая её на каждом системном вызове ! Задержки считаются по "
                           "прежнему значению 1000\\. Откалибруйте без трассировки .*"
                           "strace -f --seccomp-bpf -e trace=…\n"));
        QVERIFY2(message.match(QString::fromUtf8(errors)).hasMatch(), errors.constData());
        endOnFailure.dismiss();
        QVERIFY(endWindow());
        QCOMPARE(tracer.exitStatus(), QProcess::NormalExit);
        QCOMPARE(tracer.exitCode(), 0);
    }
};

QTEST_GUILESS_MAIN(TestTraced)
#include "tst_traced.moc"
