#include <QPushButton>
#include <QSpinBox>
#include <algorithm>

#include "ByteNames.h"
#include "FormFixture.h"
#include "HeadlessFixture.h"
#include "ProcessState.h"
#include "app/controls/FileNameEdit.h"
#include "process/SchedulingCalls.h"

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
// A sanitizer reserves its shadow memory by the terabyte: a program locked
// whole would take the machine's memory.
constexpr bool kLocksMemory = false;
#else
// Decides the memory limit given to the program in the real-time test as well as what that test
// expects back: memory locked, or locking refused.
constexpr bool kLocksMemory = true;
#endif

// The program run from the command line without a window: what it sends to
// the port against what the window sends for the same bytes, when it ends,
// and what it refuses.
class TestHeadless : public QObject, FormFixture, HeadlessFixture {
    Q_OBJECT

    const QString granted_ = QStringLiteral(GRANTED_EXECUTABLE);
    // A play on the real port is refused to this executable and ends with status 1, while granted_
    // plays the same bytes.
    const QString refused_ = QStringLiteral(REFUSED_EXECUTABLE);
    const QByteArray threeBytes_ = QByteArray("\x5A\xA5\x01", 3);

    // The trace's form of one access.
    static QByteArray TraceLine(const PortAccess& access) {
        // The padding sets a least width and cuts nothing: address 378h with width 1 stays "378",
        // and value 0 with width 2 becomes "00". A read of 80h from 379h gives "in 379 -> 80".
        const auto hex = [](unsigned value, int width) {
            return QByteArray::number(value, 16).toUpper().rightJustified(width, '0');
        };
        switch (access.kind) {
            case Kind::In:
                return "in " + hex(access.address, 1) + " -> " + hex(access.value, 2);
            case Kind::Out:
                return "out " + hex(access.address, 1) + " " + hex(access.value, 2);
            case Kind::Init:
                return "init " + QByteArray::number(access.value);
        }
        return {};
    }

    // A window started on `settings` loads `file`, steps through one cycle
    // of three bytes in the direction of a play, is stopped and closed.
    QList<QByteArray> WindowTrace(const QByteArray& settings, const QString& file, bool backward) {
        // The settings must be on disk before the form is made, since it reads them as it starts.
        WindowDriver::WriteSettings(settings);
        std::unique_ptr<TForm1> form = MakeFormKeepingSettings();
        form->show();
        Child<TFilenameEdit>(*form, "FileName")->setText(file);
        Click(*form, "LoadBtn");
        // Three clicks match one cycle of three bytes, which is what the program plays with
        // --cycles 1.
        for (int step = 0; step < 3; ++step) Click(*form, backward ? "PrevBtn" : "NextBtn");
        Click(*form, "StopBtn");
        // Closed before the log is taken, so that the accesses made on closing are in the trace as
        // well. Taking the log also empties it for the next row.
        form->close();
        QList<QByteArray> lines;
        for (const PortAccess& access : port.takeLog()) lines << TraceLine(access);
        return lines;
    }

    // The bytes written to the data register of 378h, start-up's and
    // Stop's 0 included.
    static QByteArray DataWrites(const QByteArray& trace) {
        QByteArray written;
        // The prefix with its trailing space is 8 characters long, so "out 378 5A" leaves "5A",
        // which becomes the byte 5Ah. Reads and writes to other addresses are passed over.
        for (const QByteArray& line : trace.split('\n'))
            if (line.startsWith("out 378 ")) written += char(line.mid(8).toUInt(nullptr, 16));
        return written;
    }

    QStringList Play(const QString& file, const QStringList& more) const {
        return QStringList{QStringLiteral("--play"), file} + more;
    }

private slots:
    void init() { messages.clear(); }

    // The same accesses, in the same order, as the window makes from its
    // start to its close; the settings the window reads are given to the
    // command line as options or in its settings file.
    void traceIsTheWindows_data() {
        QTest::addColumn<QByteArray>("settings");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QByteArray>("windowSettings");
        QTest::addColumn<bool>("backward");
        const QByteArray printer = "[TForm1]\nSpeed_Caption=625\nPort_Text=378\nNBytes_Value=3\n";
        const QByteArray busy = printer + "Busy_Checked=True\n";
        const QByteArray bank = "[TForm1]\nSpeed_Caption=625\nPort_Text=300\nNBytes_Value=3\n";
        QTest::newRow("printer 378, Busy off") << printer << QStringList{} << printer << false;
        QTest::newRow("printer 378, Busy on") << busy << QStringList{} << busy << false;
        QTest::newRow("printer 378, Busy on, backward")
            << busy << QStringList{"--backward"} << busy << true;
        QTest::newRow("printer 378, Busy off by option")
            << busy << QStringList{"--no-busy"} << printer << false;
        QTest::newRow("printer 3BC, options")
            << QByteArray("[TForm1]\nSpeed_Caption=625\n")
            << QStringList{"--port", "3BC", "--busy", "--ack", "--bytes-per-cycle", "3"}
            << QByteArray(
                   "[TForm1]\nSpeed_Caption=625\nPort_Text=3BC\nNBytes_Value=3\n"
                   "Busy_Checked=True\nAck_Checked=True\n")
            << false;
        QTest::newRow("seven ports at 300") << bank << QStringList{} << bank << false;
        QTest::newRow("seven ports at 300, backward")
            << bank << QStringList{"--backward"} << bank << true;
        QTest::newRow("seven ports by option")
            << printer << QStringList{"--port", "300"} << bank << false;
    }
    void traceIsTheWindows() {
        QFETCH(QByteArray, settings);
        QFETCH(QStringList, options);
        QFETCH(QByteArray, windowSettings);
        QFETCH(bool, backward);
        const QString file = WriteFile("three.bin", threeBytes_);
        WriteProgramSettings(granted_, settings);
        const Ended ended = Run(
            granted_, Play(file, QStringList{"--simulate", "--trace", "--cycles", "1"} + options));
        QCOMPARE(BesidePlayingAndIntervals(ended.err), NormalWorkerLine(granted_));
        QCOMPARE(ended.status, 0);
        QList<QByteArray> trace = ended.out.split('\n');
        QCOMPARE(trace.takeLast(), QByteArray());
        QCOMPARE(trace, WindowTrace(windowSettings, file, backward));
        QVERIFY(messages.isEmpty());
    }

    // A play of a fixed length: the bytes of the cycle as the window's cursor
    // walks it, between the start-up's byte 0 and Stop's.
    void limits_data() {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QByteArray>("played");
        const QByteArray none;
        const QByteArray storedOne = "NBytes_Value=1\n";
        QTest::newRow("bytes, cycle of 3")
            << none << QStringList{"--bytes-per-cycle", "3", "--bytes", "4"}
            << QByteArray("\2\3\1\2");
        QTest::newRow("cycles, cycle of 3")
            << none << QStringList{"--bytes-per-cycle", "3", "--cycles", "2"}
            << QByteArray("\2\3\1\2\3\1");
        QTest::newRow("cycles, cycle of 2")
            << none << QStringList{"--bytes-per-cycle=2", "--cycles=2"} << QByteArray("\2\1\2\1");
        QTest::newRow("cycles, backward")
            << none << QStringList{"--bytes-per-cycle", "3", "--cycles", "1", "--backward"}
            << QByteArray("\3\2\1");
        // Not told otherwise, the whole file is the cycle, whatever the
        // window last stored as its own.
        QTest::newRow("bytes, the whole file")
            << none << QStringList{"--bytes", "3"} << QByteArray("\2\3\1");
        QTest::newRow("cycles, the whole file")
            << none << QStringList{"--cycles", "1"} << QByteArray("\2\3\1");
        QTest::newRow("cycles, the whole file backward")
            << none << QStringList{"--cycles", "1", "--backward"} << QByteArray("\3\2\1");
        QTest::newRow("bytes, a stored cycle of 1 not taken")
            << storedOne << QStringList{"--bytes", "3"} << QByteArray("\2\3\1");
        QTest::newRow("cycles, a stored cycle of 2 not taken")
            << QByteArray("NBytes_Value=2\n") << QStringList{"--cycles", "2"}
            << QByteArray("\2\3\1\2\3\1");
        QTest::newRow("cycles, --bytes-per-cycle over the stored cycle")
            << storedOne << QStringList{"--bytes-per-cycle", "2", "--cycles", "2"}
            << QByteArray("\2\1\2\1");
    }
    void limits() {
        QFETCH(QByteArray, stored);
        QFETCH(QStringList, options);
        QFETCH(QByteArray, played);
        WriteProgramSettings(granted_, "[TForm1]\nSpeed_Caption=625\nStep_Value=1\n" + stored);
        const QString file = WriteFile("seq.bin", "\1\2\3");
        const Ended ended =
            Run(granted_, Play(file, QStringList{"--simulate", "--trace"} + options));
        // Not a terminal: no progress.
        QCOMPARE(BesidePlayingAndIntervals(ended.err), NormalWorkerLine(granted_));
        QCOMPARE(ended.status, 0);
        QCOMPARE(DataWrites(ended.out), '\0' + played + '\0');
    }

    // A file longer than the window's longest cycle is one cycle still:
    // --cycles 1 sends each of its bytes once.
    void longFileIsOneCycle() {
        WriteProgramSettings(granted_,
                             "[TForm1]\nSpeed_Caption=625\nStep_Value=1\nNBytes_Value=99\n");
        QByteArray bytes;
        // No 1Ah among them, which would end the file.
        for (int i = 0; i < 150; ++i) bytes += char(0x20 + i);
        const QString file = WriteFile("long.bin", bytes);
        const Ended ended = Run(granted_, Play(file, {"--simulate", "--trace", "--cycles", "1"}));
        QCOMPARE(ended.status, 0);
        QCOMPARE(DataWrites(ended.out), '\0' + bytes.mid(1) + bytes.at(0) + '\0');
    }

    // The chaser that the first play of the README plays, as shipped: each
    // of the eight lines lit in turn, the whole file one cycle while the
    // window's stored cycle is still its design value of one byte.
    void exampleChaserPlaysWhole() {
        WriteProgramSettings(granted_,
                             "[TForm1]\nSpeed_Caption=625\nStep_Value=1\nNBytes_Value=1\n");
        const Ended ended = Run(granted_, Play(QStringLiteral(EXAMPLES_FOLDER "/chaser.bin"),
                                               {"--simulate", "--trace", "--cycles", "1"}));
        QCOMPARE(ended.status, 0);
        QCOMPARE(DataWrites(ended.out), QByteArray("\0\2\4\10\20\40\100\200\1\0", 10));
    }

    // Before its first byte, a play says what it plays and how to stop it,
    // the settings it took from the window's file included.
    void firstLineSaysWhatItPlays_data() {
        QTest::addColumn<QString>("executable");
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QByteArray>("line");
        QTest::newRow("simulated printer port")
            << granted_ << QByteArray("NBytes_Value=1\n")
            << QStringList{"--simulate", "--port", "378", "--step", "7"}
            << QByteArray(
                   "3 bytes, cycle of 3 bytes from byte 1, forward, step 7 us, to port 378h "
                   "(printer handshake), way: simulated device");
        QTest::newRow("simulated bank, stored delay, backward")
            << granted_ << QByteArray("Step_Value=25\nPort_Text=300\n")
            << QStringList{"--simulate", "--bytes-per-cycle", "2", "--backward"}
            << QByteArray(
                   "3 bytes, cycle of 2 bytes from byte 1, backward, step 25 us, to port "
                   "300h (seven-port bank), way: simulated device");
        QTest::newRow("raw port I/O")
            << granted_ << QByteArray() << QStringList{"--port", "378"}
            << QByteArray(
                   "3 bytes, cycle of 3 bytes from byte 1, forward, step 1000 us, to port "
                   "378h (printer handshake), way: raw port I/O");
    }
    void firstLineSaysWhatItPlays() {
        QFETCH(QString, executable);
        QFETCH(QByteArray, stored);
        QFETCH(QStringList, options);
        QFETCH(QByteArray, line);
        WriteProgramSettings(executable, "[TForm1]\nSpeed_Caption=625\n" + stored);
        const QString file = WriteFile("three.bin", threeBytes_);
        const Ended ended = Run(executable, Play(file, QStringList{"--bytes", "1"} + options));
        QCOMPARE(ended.status, 0);
        QCOMPARE(ended.err, QFileInfo(executable).fileName().toUtf8() + ": playing " +
                                file.toUtf8() + ": " + line + "; Ctrl+C stops\n" +
                                NormalWorkerLine(executable));
    }

    void secondsLimit() {
        WriteProgramSettings(granted_, "[TForm1]\nSpeed_Caption=625\n");
        const QString file = WriteFile("seq.bin", "\1\2\3");
        const Ended ended = Run(granted_, Play(file, {"--simulate", "--trace", "--bytes-per-cycle",
                                                      "1", "--step", "1000", "--seconds", "0.2"}));
        QCOMPARE(ended.status, 0);
        const QByteArray written = DataWrites(ended.out);
        QVERIFY(written.size() > 2);
        QVERIFY(written.endsWith(QByteArray("\1\0", 2)));
    }

    // The window's Load rule, told in English, and a file that gives a play
    // nothing to play or only a part of itself; nothing reaches the port.
    void unreadableFile_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("written");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        QTest::newRow("missing") << "none.bin" << false << QByteArray() << "%1: no such file\n";
        QTest::newRow("folder") << "." << false << QByteArray() << "%1: no such file\n";
        QTest::newRow("longer than the buffer")
            << "long.bin" << true << QByteArray(100'002, '\x55')
            << "%1: longer than 100001 bytes: nothing was played\n";
        QTest::newRow("empty") << "empty.bin" << true << QByteArray()
                               << "%1: no byte to play: the file is empty";
        QTest::newRow("1Ah first")
            << "eof.bin" << true << QByteArray("\x1A\x01\x02")
            << "%1: no byte to play: the file is empty or starts with byte 1Ah";
    }
    void unreadableFile() {
        QFETCH(QString, name);
        QFETCH(bool, written);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        WriteProgramSettings(granted_, "[TForm1]\nSpeed_Caption=625\n");
        const QString path = written ? WriteFile(name, bytes) : home.filePath(name);
        const Ended ended = Run(granted_, Play(path, {"--simulate", "--trace", "--bytes", "1"}));
        QCOMPARE(ended.status, 1);
        QCOMPARE(ended.out, QByteArray());
        QVERIFY2(ended.err.contains(message.arg(path).toUtf8()), ended.err.constData());
        QCOMPARE(ended.err.count('\n'), 1);
    }

    // A file name is bytes, UTF-8 or not, in every locale: the play opens
    // exactly the file it was given, and a missing one is told in English
    // with each byte that is no UTF-8 shown as \xHH.
    void byteNamesArePlayed_data() {
        QTest::addColumn<QByteArray>("locale");
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QByteArray>("shown");
        const std::pair<const char*, const char*> names[] = {
            {"\xFF\xFE.bin", "\\xFF\\xFE.bin"},
            {"caf\xE9.bin", "caf\\xE9.bin"},
            {"файл.bin", "файл.bin"},
        };
        for (const char* locale : {"C", "POSIX", "C.UTF-8"})
            for (const auto& [name, shown] : names)
                QTest::addRow("%s, %s", locale, shown)
                    << QByteArray(locale) << QByteArray(name) << QByteArray(shown);
    }
    void byteNamesArePlayed() {
        QFETCH(QByteArray, locale);
        QFETCH(QByteArray, name);
        QFETCH(QByteArray, shown);
        WriteProgramSettings(granted_, "[TForm1]\nSpeed_Caption=625\n");
        const ByteNamedFolder files;
        QVERIFY(!files.Path().isEmpty());
        const QByteArray folder = files.Path() + '/';
        QVERIFY(WriteByteNamed(folder + name, threeBytes_));
        const QByteArrayList options{"--simulate", "--trace", "--port", "378", "--bytes", "1"};
        const Ended played =
            RunWithBytes(granted_, QByteArrayList{"--play", folder + name} + options, locale);
        QVERIFY2(played.status == 0, played.err.constData());
        // The cycle is the file: the cursor starts one into it.
        QCOMPARE(DataWrites(played.out), QByteArray("\0\xA5\0", 3));

        const Ended missing = RunWithBytes(
            granted_, QByteArrayList{"--play", folder + "\xFE" + name} + options, locale);
        QCOMPARE(missing.status, 1);
        QCOMPARE(missing.out, QByteArray());
        QCOMPARE(missing.err, QFileInfo(granted_).fileName().toUtf8() + ": " + folder + "\\xFE" +
                                  shown + ": no such file\n");
    }

    // A limit counts the cursor's steps, and a step past the end of the file
    // would send nothing.
    void cycleLongerThanTheFile_data() {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QByteArray>("settings");
        QTest::newRow("--bytes") << QStringList{"--bytes-per-cycle", "4", "--bytes", "8"}
                                 << QByteArray("[TForm1]\nSpeed_Caption=625\n");
        QTest::newRow("--cycles") << QStringList{"--bytes-per-cycle", "5", "--cycles", "2"}
                                  << QByteArray("[TForm1]\nSpeed_Caption=625\n");
    }
    void cycleLongerThanTheFile() {
        QFETCH(QStringList, options);
        QFETCH(QByteArray, settings);
        WriteProgramSettings(granted_, settings);
        const QString file = WriteFile("three.bin", threeBytes_);
        const Ended ended =
            Run(granted_, Play(file, QStringList{"--simulate", "--trace"} + options));
        QCOMPARE(ended.status, 1);
        QCOMPARE(ended.out, QByteArray());
        QVERIFY2(ended.err.contains("--bytes and --cycles need a cycle no longer than the file"),
                 ended.err.constData());
    }

    // The key and the file, so that the value can be found and mended.
    void storedValueNotANumber_data() {
        QTest::addColumn<QByteArray>("settings");
        QTest::addColumn<QString>("message");
        QTest::newRow("speed") << QByteArray("[TForm1]\nSpeed_Caption=abc\n")
                               << "Speed_Caption in %1: 'abc' is not a number\n";
        QTest::newRow("port") << QByteArray("[TForm1]\nSpeed_Caption=625\nPort_Text=37G\n")
                              << "Port_Text in %1: '37G' is not a hexadecimal address\n";
        QTest::newRow("port name")
            << QByteArray("[TForm1]\nSpeed_Caption=625\nPort_Text=parport5\n")
            << "Port_Text in %1: 'parport5' names no port the kernel lists\n";
    }
    void storedValueNotANumber() {
        QFETCH(QByteArray, settings);
        QFETCH(QString, message);
        WriteProgramSettings(granted_, settings);
        const QString file = WriteFile("three.bin", threeBytes_);
        const Ended ended = Run(granted_, Play(file, {"--simulate", "--trace", "--bytes", "1"}));
        QCOMPARE(ended.status, 1);
        QCOMPARE(ended.out, QByteArray());
        const QString settingsFile = QDir(ConfigFolder()).filePath(SettingsName(granted_));
        QVERIFY2(ended.err.contains(message.arg(settingsFile).toUtf8()), ended.err.constData());
    }

    // Up to the buffer's size, the rest after a 1Ah does not count.
    void fullBufferPlays() {
        WriteProgramSettings(granted_, "[TForm1]\nSpeed_Caption=625\n");
        const QString path =
            WriteFile("full.bin", QByteArray(100'001, '\x07') + '\x1A' + QByteArray(10, '\x07'));
        const Ended ended = Run(granted_, Play(path, {"--simulate", "--trace", "--bytes", "1"}));
        QCOMPARE(AfterPlayingLine(ended.err), NormalWorkerLine(granted_));
        QCOMPARE(ended.status, 0);
        QCOMPARE(DataWrites(ended.out), QByteArray("\0\7\0", 3));
    }

    // Granted real time, the worker runs SCHED_FIFO with the memory locked
    // while it plays (where the memory may be locked), as the kernel shows,
    // and the play's last line says so.
    void workerRunsInRealTimeWhereGranted() {
        WriteProgramSettings(granted_, "[TForm1]\nSpeed_Caption=625\n");
        const QString file = WriteFile("three.bin", threeBytes_);
        QProcess program;
        Start(program, granted_, Play(file, {"--simulate", "--step", "1000", "--seconds", "2"}),
              [] {
                  // Only where this test may raise the hard limits.
                  const rlimit rtprio{20, 20};
                  const rlimit memlock =
                      kLocksMemory ? rlimit{RLIM_INFINITY, RLIM_INFINITY} : rlimit{0, 0};
                  setrlimit(RLIMIT_RTPRIO, &rtprio);
                  setrlimit(RLIMIT_MEMLOCK, &memlock);
              });
        const qint64 pid = program.processId();
        int fifoThreads = 0;
        quint64 lockedKiB = 0;
        const auto seen = [&] { return fifoThreads > 0 && (lockedKiB > 0 || !kLocksMemory); };
        // Looked at until it is seen or the play is over, however long the
        // start before the play took.
        QVERIFY(QTest::qWaitFor(
            [&] {
                fifoThreads = std::max(fifoThreads, ProcessState::FifoThreads(pid, 10));
                lockedKiB = std::max(lockedKiB, ProcessState::LockedKiB(pid));
                return seen() || program.state() != QProcess::Running;
            },
            20000));
        QVERIFY(program.state() == QProcess::NotRunning || program.waitForFinished(20000));
        QCOMPARE(program.exitCode(), 0);
        const QByteArray err = BesidePlayingAndIntervals(program.readAllStandardError());
        const QByteArray name = QFileInfo(granted_).fileName().toUtf8();
        if (SystemSchedulingCalls().processorsToRunOn() == 1) {
            QCOMPARE(err, name + ": worker: normal priority (one processor to run on)\n");
            QCOMPARE(fifoThreads, 0);
            return;
        }
        if (err == NormalWorkerLine(granted_) || err.contains("SCHED_FIFO refused"))
            QSKIP(qPrintable("this system grants no real time here: " + err));
        const QByteArray ran = name + ": worker: SCHED_FIFO priority 10, memory ";
        if (kLocksMemory)
            QCOMPARE(err, ran + "locked\n");
        else
            QVERIFY2(err.startsWith(ran + "not locked: RLIMIT_MEMLOCK of 0 KiB is below"),
                     err.constData());
        QVERIFY(seen());
        QCOMPARE(fifoThreads, 1);
        QCOMPARE(lockedKiB > 0, kLocksMemory);
    }

    // One line at the end of a play of more than one byte: the intervals
    // between its bytes.
    void intervalsReported_data() {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<int>("intervals");
        QTest::newRow("20 bytes") << QStringList{"--bytes", "20"} << 19;
        QTest::newRow("20 bytes backward") << QStringList{"--bytes", "20", "--backward"} << 19;
        QTest::newRow("one byte: no interval") << QStringList{"--bytes", "1"} << 0;
    }
    void intervalsReported() {
        QFETCH(QStringList, options);
        QFETCH(int, intervals);
        WriteProgramSettings(granted_, "[TForm1]\nSpeed_Caption=625\n");
        const QString file = WriteFile("three.bin", threeBytes_);
        const Ended ended =
            Run(granted_, Play(file, QStringList{"--simulate", "--step", "10"} + options));
        QCOMPARE(ended.status, 0);
        QCOMPARE(BesidePlayingAndIntervals(ended.err), NormalWorkerLine(granted_));
        const QByteArray reports = AfterPlayingLine(ended.err);
        if (intervals == 0) {
            QCOMPARE(reports, NormalWorkerLine(granted_));
            return;
        }
        const QRegularExpressionMatch line = IntervalsLine().match(QString::fromUtf8(reports));
        QVERIFY2(line.hasMatch(), ended.err.constData());
        QCOMPARE(line.capturedStart(), 0);
        QCOMPARE(line.captured(1).toInt(), intervals);
    }

    // Without --simulate the port goes the window's way, and one that
    // cannot be reached is an error rather than a quiet simulation.
    void portAccess_data() {
        QTest::addColumn<QString>("executable");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("error");
        QTest::newRow("granted") << granted_ << 0 << QByteArray();
        QTest::newRow("refused") << refused_ << 1 << QByteArray(": no access to port 378h: ");
    }
    void portAccess() {
        QFETCH(QString, executable);
        QFETCH(int, status);
        QFETCH(QByteArray, error);
        WriteProgramSettings(executable, "[TForm1]\nSpeed_Caption=625\n");
        const QString file = WriteFile("three.bin", threeBytes_);
        const Ended ended = Run(executable, Play(file, {"--bytes", "2"}));
        QCOMPARE(ended.status, status);
        QCOMPARE(ended.out, QByteArray());
        if (error.isEmpty())
            QCOMPARE(BesidePlayingAndIntervals(ended.err), NormalWorkerLine(executable));
        else
            QVERIFY2(ended.err.contains(error), ended.err.constData());
    }

    // A port's name that the kernel does not list names no port.
    void unlistedPortName() {
        const QString file = WriteFile("three.bin", threeBytes_);
        // The name has an accepted form, so the command line passes and the failure is status 1. A
        // name such as "lpt1", which has not, is refused with status 2 in badOptions.
        const Ended ended = Run(granted_, Play(file, {"--port", "parport0", "--bytes", "1"}));
        QCOMPARE(ended.status, 1);
        QCOMPARE(ended.out, QByteArray());
        QVERIFY2(ended.err.endsWith(": no port: the kernel lists no port parport0\n"),
                 ended.err.constData());
    }

    // Where the kernel lists no port, the doctor says so and fails.
    void portsWithoutAListedPort() {
        const Ended ended = Run(refused_, {"--ports"});
        QCOMPARE(ended.status, 1);
        // The findings are the report itself, so they go to standard output even though the status
        // is 1.
        QCOMPARE(ended.err, QByteArray());
        QVERIFY2(ended.out.startsWith("The kernel lists no parallel port.\n"),
                 ended.out.constData());
        QVERIFY2(ended.out.contains("\nraw port I/O (port banks, addresses the kernel does not "
                                    "list): refused: "),
                 ended.out.constData());
    }

    // A text above FFFFh names no address of the I/O space, not its low 16
    // bits: 10000 would reach the DMA controller at 0, 1037A a bank at 37Ah.
    void portAboveFFFFhIsRefused_data() {
        QTest::addColumn<QString>("text");
        for (const char* text : {"10000", "1037A", "FFFFFFFF", "$10378"})
            QTest::newRow(text) << text;
    }
    void portAboveFFFFhIsRefused() {
        QFETCH(QString, text);
        WriteProgramSettings(granted_, "[TForm1]\nSpeed_Caption=625\n");
        const QString file = WriteFile("three.bin", threeBytes_);
        const Ended ended =
            Run(granted_, Play(file, {"--simulate", "--trace", "--bytes", "1", "--port", text}));
        QCOMPARE(ended.status, 2);
        QCOMPARE(ended.out, QByteArray());
        QVERIFY2(ended.err.contains("--port takes a hexadecimal address or a port's name, "
                                    "parportN, not " +
                                    text.toUtf8() + "\n"),
                 ended.err.constData());
    }

    void badOptions_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("unknown option") << QStringList{"--play", "f", "--bogus"};
        QTest::newRow("missing value") << QStringList{"--play"};
        QTest::newRow("neither play nor calibrate") << QStringList{"--port", "300"};
        QTest::newRow("play and calibrate") << QStringList{"--play", "f", "--calibrate"};
        QTest::newRow("calibrate with a play option") << QStringList{"--calibrate", "--busy"};
        QTest::newRow("stray argument") << QStringList{"--play", "f", "g"};
        QTest::newRow("two limits") << QStringList{"--play", "f", "--cycles", "1", "--bytes", "2"};
        QTest::newRow("trace of a real port") << QStringList{"--play", "f", "--trace"};
        QTest::newRow("port not hexadecimal") << QStringList{"--play", "f", "--port", "37G"};
        QTest::newRow("port neither an address nor a port's name")
            << QStringList{"--play", "f", "--port", "lpt1"};
        QTest::newRow("ports with a play") << QStringList{"--ports", "--play", "f"};
        QTest::newRow("ports with a port") << QStringList{"--ports", "--port", "300"};
        QTest::newRow("ports and calibrate") << QStringList{"--ports", "--calibrate"};
        QTest::newRow("step 0") << QStringList{"--play", "f", "--step", "0"};
        QTest::newRow("step too long") << QStringList{"--play", "f", "--step", "10000001"};
        QTest::newRow("cycle of 100") << QStringList{"--play", "f", "--bytes-per-cycle", "100"};
        QTest::newRow("no cycles") << QStringList{"--play", "f", "--cycles", "0"};
        QTest::newRow("bytes not a number") << QStringList{"--play", "f", "--bytes", "x"};
        QTest::newRow("negative seconds") << QStringList{"--play", "f", "--seconds", "-1"};
        QTest::newRow("busy and not") << QStringList{"--play", "f", "--busy", "--no-busy"};
        QTest::newRow("-V alone") << QStringList{"-V"};
        QTest::newRow("mistyped --play") << QStringList{"--plya", "f.bin"};
        QTest::newRow("-hv") << QStringList{"-hv"};
        QTest::newRow("two file names") << QStringList{"f.bin", "g.bin"};
        QTest::newRow("a file name with a play's option") << QStringList{"f.bin", "--simulate"};
        QTest::newRow("two file names after Qt's option")
            << QStringList{"-platform", "offscreen", "f.bin", "g.bin"};
        QTest::newRow("mistyped option after Qt's") << QStringList{"-reverse", "--bogus"};
        QTest::newRow("record without a file name") << QStringList{"--play", "f", "--record", ""};
        QTest::newRow("calibrate with a record") << QStringList{"--calibrate", "--record", "r.vcd"};
    }
    // Never the window, which would need a display to report anything.
    void badOptions() {
        QFETCH(QStringList, arguments);
        const Ended ended = Run(granted_, arguments);
        QCOMPARE(ended.status, 2);
        QCOMPARE(ended.out, QByteArray());
        QVERIFY2(ended.err.contains("--help"), ended.err.constData());
    }

    void helpAndVersion_data() {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QByteArray>("shown");
        QTest::newRow("--help") << "--help" << QByteArray("--play <FILE>");
        QTest::newRow("-h") << "-h" << QByteArray("Exit status: 0 done");
        QTest::newRow("--version") << "--version" << QByteArray(" 1.02\n");
    }
    void helpAndVersion() {
        QFETCH(QString, option);
        QFETCH(QByteArray, shown);
        const Ended ended = Run(granted_, {option});
        QCOMPARE(ended.status, 0);
        // Help and version were asked for, so they go to standard output and leave standard error
        // empty.
        QCOMPARE(ended.err, QByteArray());
        QVERIFY2(ended.out.contains(shown), ended.out.constData());
    }

    // Qt's own options may come with the program's.
    void calibratePrintsTheMeasure_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("alone") << QStringList{"--calibrate"};
        QTest::newRow("after -platform") << QStringList{"-platform", "offscreen", "--calibrate"};
        // Qt's options stand on both sides, so --calibrate has to be found wherever it is.
        QTest::newRow("among Qt's") << QStringList{"--style=fusion", "--calibrate", "-reverse"};
    }
    void calibratePrintsTheMeasure() {
        QFETCH(QStringList, arguments);
        const Ended ended = Run(granted_, arguments);
        QCOMPARE(ended.status, 0);
        QCOMPARE(ended.err, QByteArray());
        // The output has to be one whole number above zero, without leading zeros, and a line
        // break, so that a script can take it as it is.
        QVERIFY2(QRegularExpression("^[1-9][0-9]*\n$").match(ended.out).hasMatch(),
                 ended.out.constData());
    }
};

// The application object made here is needed because WindowTrace builds real windows in this
// process.
QTEST_MAIN(TestHeadless)
#include "tst_headless.moc"
