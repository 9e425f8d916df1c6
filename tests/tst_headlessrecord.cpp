// A play from the command line recorded with --record: the dump, read back
// by sigrok-cli and vcd2fst, has the changes that the play's own trace makes
// of its lines, within the play's time; a play stopped by a signal leaves a
// complete dump with Stop's byte in it; a dump that cannot be written where
// it was asked for is an error that leaves what stands there alone, found
// out before anything is played. A record imported with --import and clock
// STROBE gives back every byte the play strobed out; a capture that gives
// no bytes leaves the byte file as it was, one that gives more than a
// sequence holds keeps its first ones, and --play of a capture plays the
// bytes it gives.
#include <sys/stat.h>

#include <QElapsedTimer>
#include <QProcess>
#include <QScopeGuard>
#include <csignal>

#include "ByteNames.h"
#include "HeadlessFixture.h"
#include "ProcessState.h"
#include "VcdReadBack.h"

using namespace VcdReadBack;

namespace {

// The accesses that a --trace output tells: "out 378 5A", "in 379 -> 80".
QList<Access> TracedAccesses(const QByteArray& trace) {
    QList<Access> accesses;
    for (const QByteArray& line : trace.split('\n')) {
        const QList<QByteArray> words = line.split(' ');
        if (words.size() == 3 && words[0] == "out")
            accesses.append({false, uint16_t(words[1].toUInt(nullptr, 16)),
                             uint8_t(words[2].toUInt(nullptr, 16))});
        if (words.size() == 4 && words[0] == "in")
            accesses.append({true, uint16_t(words[1].toUInt(nullptr, 16)),
                             uint8_t(words[3].toUInt(nullptr, 16))});
    }
    return accesses;
}

// The bytes a --trace output shows written to the data register of 378h,
// one strobe each.
QByteArray StrobedBytes(const QByteArray& trace) {
    QByteArray bytes;
    for (const Access& access : TracedAccesses(trace))
        if (!access.in && access.address == 0x378) bytes += char(access.value);
    return bytes;
}

QByteArray FileBytes(const QString& name) {
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

}  // namespace

class TestHeadlessRecord : public QObject, HeadlessFixture {
    Q_OBJECT

    const QString program_ = QStringLiteral(GRANTED_EXECUTABLE);

    // The dump against the trace; empty when it matches, within `span`.
    static QString Compare(const QString& dump, const QByteArray& trace, uint16_t base,
                           qint64 span) {
        QByteArray complaint;
        const std::optional<QList<Change>> changes = SigrokChanges(dump, &complaint);
        if (!changes) return "sigrok-cli: " + QString::fromUtf8(complaint);
        const QList<std::pair<QString, int>> predicted =
            PredictedChanges(TracedAccesses(trace), base, base == 0x378);
        if (predicted.isEmpty()) return QStringLiteral("the trace changes no line");
        if (const QString mismatch = Mismatch(*changes, predicted); !mismatch.isEmpty())
            return mismatch;
        if (changes->back().time > span) return QStringLiteral("a change after the play's end");
        if (const QByteArray said = Vcd2FstComplaint(dump); !said.isEmpty())
            return "vcd2fst: " + QString::fromUtf8(said);
        return {};
    }

private slots:
    void init() { WriteProgramSettings(program_, "[TForm1]\nSpeed_Caption=625\nNBytes_Value=3\n"); }

    void playIsRecordedAsTraced_data() {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<int>("base");
        QTest::newRow("printer port, forward") << QStringList{"--port", "378"} << 0x378;
        QTest::newRow("printer port, backward")
            << QStringList{"--port", "378", "--backward"} << 0x378;
        QTest::newRow("port bank") << QStringList{"--port", "300"} << 0x300;
    }
    void playIsRecordedAsTraced() {
        QFETCH(QStringList, options);
        QFETCH(int, base);
        const QString file = WriteFile("seq.bin", "\x5A\xA5\x0F");
        const QString dump = home.filePath("play.vcd");
        QElapsedTimer played;
        played.start();
        const Ended ended = Run(program_, QStringList{"--play", file, "--simulate", "--trace",
                                                      "--bytes", "3", "--record", dump} +
                                              options);
        const qint64 span = played.nsecsElapsed();
        QCOMPARE(ended.status, 0);
        QCOMPARE(BesidePlayingAndIntervals(ended.err), NormalWorkerLine(program_));
        const QString mismatch = Compare(dump, ended.out, uint16_t(base), span);
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    }

    void signalLeavesACompleteRecord() {
        const QString file = WriteFile("seq.bin", "\1\2\3");
        const QString dump = home.filePath("stopped.vcd");
        QProcess program;
        QElapsedTimer played;
        played.start();
        Start(program, program_,
              {"--play", file, "--simulate", "--trace", "--port", "378", "--step", "1000",
               "--record", dump});
        QByteArray trace;
        QTRY_VERIFY_WITH_TIMEOUT(
            (trace += program.readAllStandardOutput()).contains("out 378 03\n"), 20000);
        QVERIFY(ProcessState::Signal(program, SIGINT));
        QVERIFY(program.waitForFinished(20000));
        const qint64 span = played.nsecsElapsed();
        QCOMPARE(program.exitStatus(), QProcess::CrashExit);
        QCOMPARE(program.exitCode(), SIGINT);
        trace += program.readAllStandardOutput();
        // Stop's byte 0 ends the trace, and the dump with it.
        QVERIFY(trace.endsWith("out 378 00\nin 378 -> 00\nout 37A 0A\nout 37A 0B\n"));
        const QString mismatch = Compare(dump, trace, 0x378, span);
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    }

    // The dump opens at the tools' default options: its step is the
    // coarsest at which no line changes twice within one step (a step ten
    // times as long would have a line change twice in one, or at the start
    // or the end), so that it has few samples; and sigrok's parallel
    // decoder, clocked by STROBE, shows every byte the play strobed out, in
    // order, up to the last byte of the file: all but Stop's 0, which no
    // strobe follows.
    void recordOpensAtTheToolsDefaults_data() {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("timescale");
        QTest::newRow("chosen") << QStringList{} << QString();
        QTest::newRow("a finer step asked for")
            << QStringList{"--record-step", "1"} << QStringLiteral("$timescale 1 ns $end");
    }
    void recordOpensAtTheToolsDefaults() {
        QFETCH(QStringList, options);
        QFETCH(QString, timescale);
        const QString file = WriteFile("seq.bin", "\x5A\xA5\x0F");
        const QString dump = home.filePath("play.vcd");
        const Ended ended =
            Run(program_, QStringList{"--play", file, "--simulate", "--trace", "--port", "378",
                                      "--bytes", "3", "--record", dump} +
                              options);
        QCOMPARE(ended.status, 0);
        QFile saved(dump);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        const QByteArray vcd = saved.readAll();
        if (!timescale.isEmpty()) QVERIFY(vcd.contains(timescale.toUtf8()));

        QByteArray complaint;
        qint64 end = 0;
        const std::optional<QList<Change>> changes = SigrokChanges(dump, &complaint, &end);
        QVERIFY2(changes, complaint.constData());
        qint64 step = 0;
        for (const QByteArray& line : vcd.split('\n'))
            if (const qint64 each = TimescaleNs(QString::fromUtf8(line).split(' '))) step = each;
        QVERIFY(step > 0);
        if (timescale.isEmpty()) {
            QMap<QString, qint64> last;  // every line from the start
            bool coarserMerges = false;
            for (const Change& change : *changes) {
                QVERIFY2(change.time > last.value(change.line, 0),
                         qPrintable(change.line + " changes twice in one step"));
                coarserMerges |=
                    change.time / (10 * step) == last.value(change.line, 0) / (10 * step);
                last[change.line] = change.time;
            }
            for (const qint64 time : last) coarserMerges |= time / (10 * step) == end / (10 * step);
            QVERIFY2(coarserMerges, qPrintable(QStringLiteral("a step of %1 ns kept every level "
                                                              "too")
                                                   .arg(10 * step)));
        }

        QStringList strobed;
        for (const QByteArray& line : ended.out.split('\n'))
            if (line.startsWith("out 378 ")) strobed << QString::fromLatin1(line.mid(8)).toLower();
        QCOMPARE(strobed.constLast(), QStringLiteral("00"));  // Stop's
        strobed.removeLast();
        QCOMPARE(strobed.mid(strobed.size() - 3), (QStringList{"a5", "0f", "5a"}));
        const std::optional<QStringList> decoded = SigrokParallel(dump, "STROBE", &complaint);
        QVERIFY2(decoded, complaint.constData());
        QCOMPARE(*decoded, strobed);
    }

    // The record goes to the very bytes it was given, in every locale: two
    // names that are no UTF-8 are two files, not one of U+FFFD characters.
    void recordGoesToTheNameGiven_data() {
        QTest::addColumn<QByteArray>("locale");
        for (const char* locale : {"C", "POSIX", "C.UTF-8"})
            QTest::newRow(locale) << QByteArray(locale);
    }
    void recordGoesToTheNameGiven() {
        QFETCH(QByteArray, locale);
        const QString file = WriteFile("seq.bin", "\1\2\3");
        const ByteNamedFolder records;
        QVERIFY(!records.Path().isEmpty());
        const QByteArray folder = records.Path() + '/';
        const QByteArrayList names{"caf\xE9.vcd", "\xFE\xFF.vcd", "\xFF\xFE.vcd"};  // as listed
        for (const QByteArray& name : names) {
            const Ended ended =
                RunWithBytes(program_,
                             {"--play", QFile::encodeName(file), "--simulate", "--port", "378",
                              "--bytes", "3", "--record", folder + name},
                             locale);
            QVERIFY2(ended.status == 0, ended.err.constData());
        }
        QCOMPARE(RawNames(folder), names);
        for (const QByteArray& name : names)
            QVERIFY2(ReadByteNamed(folder + name).startsWith("$"),
                     name.toPercentEncoding().constData());
    }

    // As the window plays them, the record has the start's byte 0, the
    // file's bytes and Stop's byte 0, each strobed out.
    void recordImportsBackAtItsStrobes_data() {
        QTest::addColumn<QStringList>("options");
        QTest::newRow("the record's own step") << QStringList{};
        QTest::newRow("every nanosecond") << QStringList{"--record-step", "1"};
    }
    void recordImportsBackAtItsStrobes() {
        QFETCH(QStringList, options);
        const QString file = WriteFile("seq.bin", QByteArray("\x01\x02\x80\xFF\x00\x55\xAA", 7));
        const QString dump = home.filePath("play.vcd");
        const Ended played =
            Run(program_, QStringList{"--play", file, "--simulate", "--trace", "--port", "378",
                                      "--step", "5", "--cycles", "2", "--record", dump} +
                              options);
        QCOMPARE(played.status, 0);
        const QByteArray strobed = StrobedBytes(played.out);
        QCOMPARE(strobed.size(), 16);
        const QString imported = home.filePath("back.bin");
        const Ended ended =
            Run(program_, {"--import", dump, "--to", imported, "--clock", "STROBE"});
        QVERIFY2(ended.status == 0, ended.err.constData());
        QCOMPARE(FileBytes(imported).toHex(' '), strobed.toHex(' '));
        QVERIFY2(ended.err.contains(": 16 bytes of D0,D1,D2,D3,D4,D5,D6,D7 (D0 first), one at "
                                    "each rising edge of STROBE; median interval "),
                 ended.err.constData());
    }

    // Nothing half-imported: the byte file keeps what it held.
    void badCaptureWritesNothing_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("problem");
        QTest::newRow("a variable never declared")
            << "undeclared.vcd"
            << QByteArray("$var wire 1 ! D0 $end\n$enddefinitions $end\n#0\n1!\n0#\n")
            << QStringList{} << "line 5: the variable '#' was never declared";
        QTest::newRow("ragged rows")
            << "ragged.csv" << QByteArray("; Samplerate: 1 MHz\nD0,D1\n0,1\n1\n") << QStringList{}
            << "line 4: 1 fields in a table of 2 columns";
        QTest::newRow("a session that is no zip")
            << "flat.sr" << QByteArray("[device 1]\nunitsize=1\n") << QStringList{}
            << "no sigrok session: Not a zip archive";
        QTest::newRow("no such clock")
            << "clockless.csv" << QByteArray("; Samplerate: 1 MHz\nD0,D1\n0,1\n")
            << QStringList{"--clock", "STROBE"} << "no channel is named STROBE";
        QTest::newRow("no edge of the clock")
            << "still.csv" << QByteArray("; Samplerate: 1 MHz\nD0,D1\n0,1\n0,1\n")
            << QStringList{"--clock", "D0"}
            << "the capture gives no byte: one at each rising edge of D0 finds none";
    }
    void badCaptureWritesNothing() {
        QFETCH(QString, name);
        QFETCH(QByteArray, text);
        QFETCH(QStringList, options);
        QFETCH(QString, problem);
        const QString capture = WriteFile(name, text);
        const QString bytes = WriteFile("kept.bin", "kept");
        const Ended ended =
            Run(program_, QStringList{"--import", capture, "--to", bytes} + options);
        QCOMPARE(ended.status, 1);
        QCOMPARE(QString::fromUtf8(ended.err),
                 QStringLiteral("%1: %2: %3: nothing was written\n")
                     .arg(QFileInfo(program_).fileName(), capture, problem));
        QCOMPARE(FileBytes(bytes), QByteArray("kept"));
    }

    // The byte file's rule: the first 100001 bytes, and a word that says so;
    // a play plays none of them, as it plays no part of a longer byte file.
    void longCaptureKeepsTheFirstBytes() {
        const QString capture =
            WriteFile("long.vcd",
                      "$timescale 1 us $end $var wire 1 ! D0 $end $enddefinitions $end "
                      "#0 1! #100 0! #200000 1!\n");
        const QString bytes = home.filePath("long.bin");
        const Ended imported =
            Run(program_, {"--import", capture, "--to", bytes, "--interval", "1"});
        QVERIFY2(imported.status == 0, imported.err.constData());
        QCOMPARE(FileBytes(bytes), QByteArray(100, '\x01') + QByteArray(100001 - 100, '\0'));
        QVERIFY2(imported.err.endsWith(
                     QStringLiteral("%1: more than 100001 bytes: the first 100001 were written "
                                    "to %2\n")
                         .arg(capture, bytes)
                         .toUtf8()),
                 imported.err.constData());
        const Ended played = Run(program_, {"--play", capture, "--simulate", "--trace", "--port",
                                            "378", "--interval", "1"});
        QCOMPARE(played.status, 1);
        QCOMPARE(played.out, QByteArray());
        QVERIFY2(played.err.endsWith(
                     (capture + ": more than 100001 bytes: nothing was played\n").toUtf8()),
                 played.err.constData());
    }

    // As a byte file of the bytes it gives: the start's 0, a forward cycle
    // from its second byte, Stop's 0.
    void captureIsPlayedAsItsBytes() {
        const QString capture = WriteFile("table.csv",
                                          "time (us),clk,a,b\n0,0,1,0\n1,1,1,0\n"
                                          "2,0,0,1\n3,1,0,1\n4,0,1,1\n5,1,1,1\n");
        const Ended ended =
            Run(program_, {"--play", capture, "--simulate", "--trace", "--port", "378", "--cycles",
                           "1", "--clock", "clk", "--channels", "a,b"});
        QVERIFY2(ended.status == 0, ended.err.constData());
        QCOMPARE(StrobedBytes(ended.out).toHex(' '), QByteArray("00 02 03 01 00"));
        QVERIFY2(ended.err.contains(capture.toUtf8() + ": 3 bytes of a,b (D0 first), one at each "
                                                       "rising edge of clk; median interval 2 us: "
                                                       "--step 2 plays them at its pace\n"),
                 ended.err.constData());
    }

    void unwritableRecordIsAnError() {
        const QString file = WriteFile("seq.bin", "\1\2\3");
        struct stat before {};
        QCOMPARE(stat("/dev/null", &before), 0);
        const Ended ended = Run(program_, {"--play", file, "--simulate", "--port", "378", "--bytes",
                                           "3", "--record", "/dev/null"});
        QCOMPARE(ended.status, 1);
        QVERIFY2(ended.err.contains("/dev/null"), ended.err.constData());
        struct stat after {};
        QCOMPARE(stat("/dev/null", &after), 0);
        QVERIFY(S_ISCHR(after.st_mode));
        QCOMPARE(after.st_rdev, before.st_rdev);
    }

    // The place is tried as the save at the end would write it: a device
    // it would leave alone, a folder that takes no new file (the program
    // holds no capability, so that root too is refused), a folder that is
    // not there. The message names the place and why.
    void unwritablePlacePlaysNothing_data() {
        QTest::addColumn<QString>("place");
        QTest::addColumn<QString>("reason");
        QTest::newRow("/dev/full") << "/dev/full"
                                   << "not a regular file";
        QTest::newRow("a folder without write permission") << "locked/play.vcd"
                                                           << "Permission denied";
        QTest::newRow("a missing folder") << "missing/play.vcd"
                                          << "No such file or directory";
    }
    void unwritablePlacePlaysNothing() {
        QFETCH(QString, place);
        QFETCH(QString, reason);
        const QString locked = home.filePath("locked");
        QVERIFY(QDir().mkpath(locked));
        QVERIFY(QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner));
        if (!place.startsWith('/')) place = home.filePath(place);
        const Ended ended = Run(program_, {"--play", WriteFile("seq.bin", "\1\2\3"), "--simulate",
                                           "--trace", "--bytes", "3", "--record", place});
        QCOMPARE(ended.status, 1);
        QCOMPARE(ended.out, QByteArray());
        QCOMPARE(QString::fromUtf8(ended.err),
                 QStringLiteral("%1: cannot record to %2: %3: nothing was played\n")
                     .arg(QFileInfo(program_).fileName(), place, reason));
        QCOMPARE(QDir(locked).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList());
        QVERIFY(!QFileInfo::exists(home.filePath("missing")));
    }

    // A disk with no room left, as a small file system of its own that is
    // filled up: a new record and an old one's place alike.
    void fullDiskPlaysNothing_data() {
        QTest::addColumn<bool>("oldRecord");
        QTest::newRow("a new record") << false;
        QTest::newRow("over an old record") << true;
    }
    void fullDiskPlaysNothing() {
        QFETCH(bool, oldRecord);
        const QString disk = home.filePath("disk");
        QVERIFY(QDir().mkpath(disk));
        if (geteuid() != 0 ||
            QProcess::execute("mount", {"-t", "tmpfs", "-o", "size=64k", "tmpfs", disk}) != 0)
            QSKIP("mounting a small file system needs root");
        const auto unmount = qScopeGuard([&disk] { QProcess::execute("umount", {disk}); });
        const QString place = disk + "/play.vcd";
        if (oldRecord) QVERIFY(QFile(place).open(QIODevice::WriteOnly));
        QFile fill(disk + "/fill");
        QVERIFY(fill.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        while (fill.write(QByteArray(4096, '\0')) > 0) {
        }
        fill.close();
        const Ended ended = Run(program_, {"--play", WriteFile("seq.bin", "\1\2\3"), "--simulate",
                                           "--trace", "--bytes", "3", "--record", place});
        QCOMPARE(ended.status, 1);
        QCOMPARE(ended.out, QByteArray());
        QCOMPARE(QString::fromUtf8(ended.err),
                 QStringLiteral("%1: cannot record to %2: No space left on device: nothing was "
                                "played\n")
                     .arg(QFileInfo(program_).fileName(), place));
        QCOMPARE(QDir(disk).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 oldRecord ? QStringList({"fill", "play.vcd"}) : QStringList({"fill"}));
    }
};

QTEST_GUILESS_MAIN(TestHeadlessRecord)
#include "tst_headlessrecord.moc"
