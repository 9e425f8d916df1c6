// Captures as their writers write them, read into channels and changes, and
// the bytes they give: the dumps and tables of sigrok-cli's demo driver give
// the bytes that sigrok-cli -O bits shows of the same session at the same
// edges; a simulator's dump, as GTKWave's tools write it back, gives its
// vector's values at its clock's edges; a malformed capture is refused with
// the line where it goes wrong, and one that would take more memory than the
// bounds allow is refused too.
#include <unistd.h>
#include <zip.h>

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "capture/CaptureBytes.h"
#include "capture/CaptureFile.h"
#include "capture/CsvReader.h"
#include "capture/SessionReader.h"
#include "capture/VcdReader.h"
#include "headless/CaptureImport.h"

namespace {

const QString kFolder = QStringLiteral(CAPTURES_FOLDER);

QByteArray FixtureBytes(const QString& name) {
    QFile file(kFolder + u'/' + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

CaptureRead ReadFixture(const QString& name) {
    return ReadCaptureFile(QFile::encodeName(kFolder + u'/' + name), std::nullopt);
}

// The levels of each line at each sample, as sigrok-cli -O bits:width=0
// shows them: "D0:1000 1111 ...".
QMap<QString, QString> SigrokBits(const QByteArray& text) {
    QMap<QString, QString> lines;
    for (const QByteArray& line : text.split('\n'))
        if (const qsizetype colon = line.indexOf(':'); colon > 0 && line.startsWith('D'))
            lines[QString::fromUtf8(line.left(colon))] =
                QString::fromUtf8(line.mid(colon + 1)).remove(u' ');
    return lines;
}

// The byte of D0..D7 at sample `at`.
char ByteAt(const QMap<QString, QString>& bits, qsizetype at) {
    uint8_t value = 0;
    for (int bit = 0; bit < 8; ++bit)
        if (bits.value(QStringLiteral("D%1").arg(bit)).at(at) == u'1') value |= uint8_t(1 << bit);
    return char(value);
}

// A zip of the entries, each deflated, as sigrok saves a session.
QByteArray Zipped(const QList<std::pair<QByteArray, QByteArray>>& entries) {
    QTemporaryDir folder;
    const QByteArray name = QFile::encodeName(folder.filePath("session.sr"));
    zip_t* zip = zip_open(name.constData(), ZIP_CREATE | ZIP_TRUNCATE, nullptr);
    for (const auto& [entry, bytes] : entries) {
        zip_source_t* source =
            zip_source_buffer(zip, bytes.constData(), zip_uint64_t(bytes.size()), 0);
        if (!source || zip_file_add(zip, entry.constData(), source, 0) < 0) return {};
    }
    if (zip_close(zip) != 0) return {};
    QFile file(QString::fromUtf8(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The zip with the unpacked size its headers declare for `entry` made `size`.
QByteArray Declaring(QByteArray zip, const QByteArray& entry, quint32 size) {
    const auto patch = [&](const QByteArray& signature, qsizetype sizeAt, qsizetype nameAt) {
        for (qsizetype at = zip.indexOf(signature); at >= 0; at = zip.indexOf(signature, at + 1))
            if (zip.mid(at + nameAt, entry.size()) == entry)
                for (int byte = 0; byte < 4; ++byte)
                    zip[at + sizeAt + byte] = char(size >> (8 * byte));
    };
    patch(QByteArray("PK\x03\x04", 4), 22, 30);
    patch(QByteArray("PK\x01\x02", 4), 24, 46);
    return zip;
}

QByteArray Metadata(const QByteArray& device) {
    return "[global]\nsigrok version=0.5.2\n\n[device 1]\ncapturefile=logic-1\n" + device;
}

ByteChoice EightBits(const Capture& capture) {
    return {.bits = ChooseBits(capture.channels, {}).bits};
}

}  // namespace

class TestCapture : public QObject {
    Q_OBJECT

private slots:
    void sigrokCapturesGiveTheBitsItShows_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("clock");  // empty: every sample
        QTest::addColumn<bool>("falling");
        for (const char* file : {"demo.vcd", "demo.sr", "demo.csv", "demo-time.csv"}) {
            QTest::addRow("%s, every sample", file) << file << "" << false;
            QTest::addRow("%s, rising D0", file) << file << "D0" << false;
            QTest::addRow("%s, falling D3", file) << file << "D3" << true;
        }
    }
    void sigrokCapturesGiveTheBitsItShows() {
        QFETCH(QString, file);
        QFETCH(QString, clock);
        QFETCH(bool, falling);
        const QMap<QString, QString> bits = SigrokBits(FixtureBytes("demo.bits"));
        QCOMPARE(bits.size(), 8);
        const qsizetype samples = bits.first().size();
        QCOMPARE(samples, 64);
        QByteArray expected;
        for (qsizetype at = 0; at < samples; ++at) {
            if (!clock.isEmpty()) {
                const QString& line = bits[clock];
                const QChar after = falling ? u'0' : u'1';
                if (at == 0 || line[at] != after || line[at - 1] == after) continue;
            }
            expected += ByteAt(bits, at);
        }

        const CaptureRead read = ReadFixture(file);
        QVERIFY2(read.capture, qPrintable(read.problem));
        const Capture& capture = *read.capture;
        QCOMPARE(capture.channels, QStringList({"D0", "D1", "D2", "D3", "D4", "D5", "D6", "D7"}));
        // 1 MHz, as the session was made.
        QVERIFY(capture.sampleTicks);
        QCOMPARE(double(*capture.sampleTicks) * capture.tickSeconds, 1e-6);
        ByteChoice choice = EightBits(capture);
        if (clock.isEmpty()) {
            choice.taken = ByteChoice::Taken::Every;
            choice.intervalTicks = double(*capture.sampleTicks);
        } else {
            choice.taken = ByteChoice::Taken::OnEdge;
            choice.clock = *ChannelNamed(capture.channels, clock);
            choice.falling = falling;
        }
        const CaptureBytes made = BytesOfCapture(capture, choice, 100001);
        QCOMPARE(made.bytes.toHex(' '), expected.toHex(' '));
        QVERIFY(!made.truncated);
    }

    // A simulator's dump and GTKWave's writing of it: scopes, a vector with
    // its range, x and z, a real variable, comments among the changes.
    void simulatorDumpGivesItsVectorAtItsClock_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("unknownHigh");
        QTest::addColumn<QByteArray>("bytes");
        for (const char* file : {"simulator.vcd", "gtkwave.vcd"}) {
            QTest::addRow("%s, x as 0", file)
                << file << false << QByteArray("\x00\x5A\xA5\xFF\x3C", 5);
            QTest::addRow("%s, x as 1", file)
                << file << true << QByteArray("\xFF\x5A\xA5\xFF\x3C", 5);
        }
    }
    void simulatorDumpGivesItsVectorAtItsClock() {
        QFETCH(QString, file);
        QFETCH(bool, unknownHigh);
        QFETCH(QByteArray, bytes);
        const CaptureRead read = ReadFixture(file);
        QVERIFY2(read.capture, qPrintable(read.problem));
        const Capture& capture = *read.capture;
        // Two scopes' clk are told apart by their scopes.
        QCOMPARE(capture.channels,
                 QStringList({"top.clk", "data[7]", "data[6]", "data[5]", "data[4]", "data[3]",
                              "data[2]", "data[1]", "data[0]", "oe", "top.dut.clk"}));
        QCOMPARE(capture.tickSeconds, 10e-12);
        QCOMPARE(capture.end, 500);
        ByteChoice choice{.bits = ChooseBits(capture.channels, {}).bits,
                          .taken = ByteChoice::Taken::OnEdge,
                          .clock = *ChannelNamed(capture.channels, "top.clk"),
                          .unknownHigh = unknownHigh};
        const CaptureBytes made = BytesOfCapture(capture, choice, 100001);
        QCOMPARE(made.bytes.toHex(' '), bytes.toHex(' '));
        QCOMPARE(made.medianIntervalSeconds.value_or(0), 1e-9);
    }

    // A spreadsheet's: quoted headings, a time column in milliseconds, lines
    // ended by CR LF.
    void spreadsheetTableIsRead() {
        const CaptureRead read =
            ReadCsv("\"Time [ms]\",\"clk\",\"a\"\r\n0,0,x\r\n0.5,1,1\r\n1,0,z\r\n1.5,1,0\r\n",
                    std::nullopt);
        QVERIFY2(read.capture, qPrintable(read.problem));
        QCOMPARE(read.capture->channels, QStringList({"clk", "a"}));
        ByteChoice choice{.bits = {1}, .taken = ByteChoice::Taken::OnEdge, .clock = 0};
        const CaptureBytes made = BytesOfCapture(*read.capture, choice, 100001);
        QCOMPARE(made.bytes.toHex(' '), QByteArray("01 00"));
        QCOMPARE(made.medianIntervalSeconds.value_or(0), 1e-3);
    }

    void channelsAreChosenByName_data() {
        QTest::addColumn<QStringList>("channels");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QList<uint32_t>>("bits");
        const QStringList mixed{"CLK", "D7", "D6", "D5", "D4", "D3", "D2", "D1", "D0"};
        QTest::newRow("D0 to D7 in any order")
            << mixed << QStringList{} << QList<uint32_t>{8, 7, 6, 5, 4, 3, 2, 1};
        QTest::newRow("data0 to data7") << QStringList{"clk",   "data0", "data1", "data2", "data3",
                                                       "data4", "data5", "data6", "data7"}
                                        << QStringList{} << QList<uint32_t>{1, 2, 3, 4, 5, 6, 7, 8};
        QTest::newRow("a vector's bits")
            << QStringList{"data[7]", "data[6]", "data[5]", "data[4]", "data[3]",
                           "data[2]", "data[1]", "data[0]", "clk"}
            << QStringList{} << QList<uint32_t>{7, 6, 5, 4, 3, 2, 1, 0};
        QTest::newRow("the first eight otherwise")
            << QStringList{"a", "b", "c", "d", "e", "f", "g", "h", "i"} << QStringList{}
            << QList<uint32_t>{0, 1, 2, 3, 4, 5, 6, 7};
        QTest::newRow("fewer than eight")
            << QStringList{"a", "b"} << QStringList{} << QList<uint32_t>{0, 1};
        QTest::newRow("by name, in any case")
            << mixed << QStringList{"clk", "d0"} << QList<uint32_t>{0, 8};
    }
    void channelsAreChosenByName() {
        QFETCH(QStringList, channels);
        QFETCH(QStringList, names);
        QFETCH(QList<uint32_t>, bits);
        const ChosenBits chosen = ChooseBits(channels, names);
        QCOMPARE(chosen.problem, QString());
        QCOMPARE(QList<uint32_t>(chosen.bits.begin(), chosen.bits.end()), bits);
        QCOMPARE(ChooseBits(channels, {"nowhere"}).problem, "no channel is named nowhere");
    }

    // The byte at each change of the chosen channels, at the capture's start
    // and whenever it differs: a change of another channel, or of x to the
    // level x reads as, makes none.
    void byteAtEachChange() {
        const CaptureRead read = ReadVcd(
            "$var wire 1 ! a $end $var wire 1 \" b $end "
            "$var wire 1 # c $end $enddefinitions $end "
            "#0 x! 1\" 0# #10 0! #20 1# #30 1! #40 0\"");
        QVERIFY2(read.capture, qPrintable(read.problem));
        ByteChoice choice{.bits = {0, 1}};
        const CaptureBytes made = BytesOfCapture(*read.capture, choice, 100001);
        QCOMPARE(made.bytes.toHex(' '), QByteArray("02 03 01"));
        QCOMPARE(made.medianIntervalSeconds.value_or(0), 20e-9);
    }

    // The byte file's rule: the first bytes up to the capacity, and a word
    // that there were more.
    void moreBytesThanTheCapacityKeepsTheFirst() {
        const CaptureRead read = ReadVcd(
            "$timescale 1 us $end $var wire 2 ! v $end "
            "$enddefinitions $end #0 b01 ! #2 b10 ! #4 b11 ! #10");
        QVERIFY2(read.capture, qPrintable(read.problem));
        ByteChoice choice{.bits = {1, 0}, .taken = ByteChoice::Taken::Every, .intervalTicks = 1};
        CaptureBytes made = BytesOfCapture(*read.capture, choice, 10);
        QCOMPARE(made.bytes.toHex(' '), QByteArray("01 01 02 02 03 03 03 03 03 03"));
        QVERIFY(!made.truncated);
        made = BytesOfCapture(*read.capture, choice, 9);
        QCOMPARE(made.bytes.size(), 9);
        QVERIFY(made.truncated);
        QCOMPARE(made.medianIntervalSeconds.value_or(0), 1e-6);
    }

    // An interval that is a whole number of ticks takes each byte on its
    // tick, though the number comes out a hair short in floating point.
    void intervalFallsOnTheTicks() {
        const CaptureRead read = ReadVcd(
            "$timescale 1 ns $end $var wire 1 ! a $end "
            "$enddefinitions $end #0 0! #7 1! #14 0! #21 1! #28 0! #35");
        QVERIFY2(read.capture, qPrintable(read.problem));
        ByteChoice choice{.bits = {0},
                          .taken = ByteChoice::Taken::Every,
                          .intervalTicks = read.capture->TicksIn(0.007 * 1e-6)};
        QCOMPARE(BytesOfCapture(*read.capture, choice, 100001).bytes.toHex(' '),
                 QByteArray("00 01 00 01 00"));
    }

    void malformedCaptureNamesItsLine_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("dump");
        QTest::addColumn<qsizetype>("line");
        QTest::addColumn<QString>("problem");
        const QByteArray header =
            "$timescale 1ns $end\n$var wire 1 ! a $end\n$enddefinitions $end\n";
        QTest::newRow("cut short in a section")
            << QByteArray("$timescale 1ns $end\n$comment what\nfollows") << true << qsizetype(3)
            << "cut short: the $comment of line 2 has no $end";
        QTest::newRow("cut short before the changes")
            << QByteArray("$var wire 1 ! a $end\n") << true << qsizetype(2)
            << "cut short: no $enddefinitions";
        QTest::newRow("cut short in a change") << header + "#0\nb101" << true << qsizetype(5)
                                               << "cut short: the value 'b101' has no variable";
        QTest::newRow("a variable never declared")
            << header + "#0\n1!\n#5\n0\"\n"
            << true << qsizetype(7) << "the variable '\"' was never declared";
        QTest::newRow("time running backwards")
            << header + "#0\n1!\n#20\n0!\n#10\n1!\n"
            << true << qsizetype(8) << "time runs backwards: #10 after #20";
        QTest::newRow("no value") << header + "#0\nq!\n"
                                  << true << qsizetype(5) << "'q!' is no value change";
        QTest::newRow("a timescale of 3 ns")
            << QByteArray("$timescale 3 ns $end\n") << true << qsizetype(1)
            << "the timescale '3ns' is not 1, 10 or 100 s, ms, us, ns, ps or fs";
        QTest::newRow("too wide a vector") << QByteArray("$var wire 5000 ! a $end\n") << true
                                           << qsizetype(1) << "more than 4096 channels";
        QByteArray reals;
        for (int variable = 0; variable <= 4096; ++variable) reals += "$var real 64 ! r $end\n";
        QTest::newRow("too many variables")
            << reals << true << qsizetype(4097) << "more than 4096 variables";
        QTest::newRow("too long a name") << "$var wire 1 ! " + QByteArray(257, 'n') + " $end\n"
                                         << true << qsizetype(1) << "a name longer than 256 bytes";
        QByteArray scopes;
        for (int scope = 0; scope < 200; ++scope) scopes += "$scope module level $end\n";
        QTest::newRow("scopes too deep")
            << scopes << true << qsizetype(171) << "scopes nested beyond 1024 bytes of names";
        QTest::newRow("too many columns") << QByteArray(5000, ',') + "\n"
                                          << false << qsizetype(1) << "more than 4096 channels";
        QTest::newRow("ragged rows") << QByteArray("; Samplerate: 1 kHz\na,b,c\n0,1,0\n1,1\n")
                                     << false << qsizetype(4) << "2 fields in a table of 3 columns";
        QTest::newRow("no level") << QByteArray("; Samplerate: 1 kHz\na,b\n0,1\n1,2\n") << false
                                  << qsizetype(4) << "column 2: '2' is no level (0, 1, x or z)";
        QTest::newRow("time running backwards in a table")
            << QByteArray("time (us),a\n5,0\n4,1\n") << false << qsizetype(3)
            << "time runs backwards: 4 after the row before";
        QTest::newRow("no time and no rate") << QByteArray("a,b\n0,1\n") << false << qsizetype(1)
                                             << "no time column and no sample rate: the rate must "
                                                "be given";
    }
    void malformedCaptureNamesItsLine() {
        QFETCH(QByteArray, text);
        QFETCH(bool, dump);
        QFETCH(qsizetype, line);
        QFETCH(QString, problem);
        const CaptureRead read = dump ? ReadVcd(text) : ReadCsv(text, std::nullopt);
        QVERIFY(!read.capture);
        QCOMPARE(read.problem, problem);
        QCOMPARE(read.line, line);
    }

    // A session's problem names its entry; what a zip unpacks to is bounded
    // both by what its entries declare and by what they turn out to hold.
    void malformedSessionNamesItsEntry_data() {
        QTest::addColumn<QByteArray>("zip");
        QTest::addColumn<QString>("problem");
        const QByteArray eight =
            "total probes=8\nsamplerate=1 MHz\nprobe1=D0\nprobe2=D1\nunitsize=1\n";
        const QByteArray session = Zipped({{"version", "2"},
                                           {"metadata", Metadata(eight)},
                                           {"logic-1-1", QByteArray(4096, '\x55')}});
        QTest::newRow("no zip") << QByteArray("metadata\n")
                                << "no sigrok session: Not a zip archive";
        QTest::newRow("cut short")
            << session.left(session.size() - 30) << "no sigrok session: Not a zip archive";
        QTest::newRow("no metadata")
            << Zipped({{"logic-1-1", "\x01"}}) << "metadata: not in the session";
        QTest::newRow("no chunk") << Zipped({{"metadata", Metadata(eight)}})
                                  << "logic-1-1: not in the session";
        QTest::newRow("probes beyond the unitsize")
            << Zipped({{"metadata", Metadata("total probes=9\nprobe1=D0\nunitsize=1\n")},
                       {"logic-1-1", "\x01"}})
            << "metadata: 9 probes do not fit in a unitsize of 1 (8 bits)";
        QTest::newRow("no unitsize")
            << Zipped(
                   {{"metadata", Metadata("total probes=8\nprobe1=D0\n")}, {"logic-1-1", "\x01"}})
            << "metadata: the unitsize '' is no number of bytes from 1 to 512";
        QTest::newRow("no samplerate")
            << Zipped({{"metadata", Metadata("total probes=8\nprobe1=D0\nunitsize=1\n")},
                       {"logic-1-1", "\x01"}})
            << "metadata: no samplerate: the rate must be given";
        QTest::newRow("a sample cut short")
            << Zipped({{"metadata",
                        Metadata("total probes=16\nsamplerate=1 kHz\nprobe1=D0\nunitsize=2\n")},
                       {"logic-1-1", "\x01\x00\x01"}})
            << "logic-1-1: cut short: its last sample has 1 of its 2 bytes";
        QTest::newRow("a chunk declaring more than it holds")
            << Declaring(session, "logic-1-1", 8192)
            << "logic-1-1: cut short: 4096 of the 8192 bytes it declares";
        QTest::newRow("a chunk declaring more than the bound")
            << Declaring(session, "logic-1-1", 3u << 30)
            << "logic-1-1: unpacks to more than 1 MiB with the chunks before it";
        // 2 MiB of one level deflate to a few KiB and pass the bound of 1 MiB
        // however little the chunk declares.
        const QByteArray bomb =
            Zipped({{"metadata", Metadata(eight)}, {"logic-1-1", QByteArray(2 << 20, '\0')}});
        QTest::newRow("a chunk declaring less than it holds")
            << Declaring(bomb, "logic-1-1", 16)
            << "logic-1-1: unpacks to more than 1 MiB with the chunks before it";
        QTest::newRow("chunks holding more than the bound together")
            << Zipped({{"metadata", Metadata(eight)},
                       {"logic-1-1", QByteArray(600 << 10, '\0')},
                       {"logic-1-2", QByteArray(600 << 10, '\0')}})
            << "logic-1-2: unpacks to more than 1 MiB with the chunks before it";
    }
    void malformedSessionNamesItsEntry() {
        QFETCH(QByteArray, zip);
        QFETCH(QString, problem);
        QVERIFY(!zip.isEmpty());
        const CaptureRead read = ReadSession(zip, std::nullopt, 1 << 20);
        QVERIFY(!read.capture);
        QCOMPARE(read.problem, problem);
        QCOMPARE(read.line, 0);
    }

    // A session's samples: probes in the bits of each sample, a probe it
    // leaves out passed over, equal samples one, the chunks in turn.
    void sessionSamplesFoldIntoChanges() {
        const QByteArray zip =
            Zipped({{"metadata", Metadata("total probes=10\nsamplerate=2 kHz\nprobe1=A\nprobe3=C\n"
                                          "probe10=J\nunitsize=2\n")},
                    {"logic-1-1", QByteArray("\x01\x00\x01\x00\x04\x02", 6)},
                    {"logic-1-2", QByteArray("\x04\x02\x00\x00", 4)}});
        const CaptureRead read = ReadSession(zip, std::nullopt);
        QVERIFY2(read.capture, qPrintable(read.problem));
        const Capture& capture = *read.capture;
        QCOMPARE(capture.channels, QStringList({"A", "C", "J"}));
        QCOMPARE(capture.tickSeconds, 1 / 2e3);
        QCOMPARE(capture.end, 5);
        QString changes;
        for (const Capture::Change& change : capture.changes)
            changes += QStringLiteral("%1:%2=%3 ")
                           .arg(change.time)
                           .arg(change.channel)
                           .arg(int(change.level));
        QCOMPARE(changes, "0:0=1 0:1=0 0:2=0 2:0=0 2:1=1 2:2=1 4:1=0 4:2=0 ");
        // A rate given is the rate.
        QCOMPARE(ReadSession(zip, 1e6).capture->tickSeconds, 1e-6);
    }

    // The window's choice starts as the command line's without options and
    // the capture's sample period; a bit without a channel leaves it and
    // those above it 0; a clock named STROBE is the clock.
    void importChoiceStartsAsTheCommandLine() {
        CaptureImport import = CaptureImport::Read(QFile::encodeName(kFolder + "/demo.sr"));
        QVERIFY2(import.Problem().isEmpty(), qPrintable(import.Problem()));
        QCOMPARE(import.bits, (std::array<int, 8>{0, 1, 2, 3, 4, 5, 6, 7}));
        QCOMPARE(import.intervalUs, 1.0);
        ImportedBytes made = import.Bytes();
        QCOMPARE(made.bytes.size(), 30);
        QCOMPARE(made.stepUs, 1);
        QCOMPARE(FirstBytesHex(made.bytes, 3), "D9 B6 CD");
        QCOMPARE(FirstBytesBits(made.bytes, 2), "11011001 10110110");

        import.taken = CaptureImport::Taken::Every;
        import.bits[2] = CaptureImport::kNoChannel;
        QVERIFY(import.BitChoosable(2));
        QVERIFY(!import.BitChoosable(3));
        made = import.Bytes();
        QCOMPARE(made.bytes.size(), 64);
        QCOMPARE(FirstBytesHex(made.bytes, 5), "01 02 02 02 01");

        QTemporaryDir folder;
        const QString strobed = folder.filePath("strobed.csv");
        QFile file(strobed);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("; Samplerate: 1 MHz\nD0,STROBE\n1,0\n1,1\n0,0\n0,1\n");
        file.close();
        import = CaptureImport::Read(QFile::encodeName(strobed));
        QCOMPARE(import.clock, 1);
        import.taken = CaptureImport::Taken::OnEdge;
        QCOMPARE(import.Bytes().bytes.toHex(' '), "03 02");
    }
    void importOfAMalformedCaptureSaysWhy() {
        QTemporaryDir folder;
        const QString name = folder.filePath("ragged.csv");
        QFile file(name);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("; Samplerate: 1 kHz\na,b\n0,1\n1\n");
        file.close();
        const CaptureImport import = CaptureImport::Read(QFile::encodeName(name));
        QCOMPARE(import.Problem(), name + ": line 4: 1 fields in a table of 2 columns");
        QCOMPARE(import.Bytes().problem, import.Problem());
    }

    // Every change costs memory: more than the bound is refused, where the
    // line that passes it is.
    void tooManyChangesAreRefused() {
        QByteArray text = "$var wire 4096 ! v $end $enddefinitions $end\n";
        const QByteArray ones = "b" + QByteArray(4096, '1') + " !\n";
        const QByteArray zeros = "b" + QByteArray(4096, '0') + " !\n";
        const qsizetype lines = qsizetype(CaptureBounds::kMaxChanges / 4096) + 1;
        for (qsizetype line = 0; line < lines; ++line) text += line % 2 ? zeros : ones;
        const CaptureRead read = ReadVcd(text);
        QVERIFY(!read.capture);
        QCOMPARE(read.problem, "more than 4000000 changes");
        QCOMPARE(read.line, lines + 1);
    }

    // A file of 2 GiB is refused before more than the bound is read.
    void hugeFileIsRefusedUnread() {
        QTemporaryDir folder;
        const QByteArray name = QFile::encodeName(folder.filePath("huge.vcd"));
        QFile file(QString::fromUtf8(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.resize(qint64(2) << 30));
        file.close();
        const CaptureRead read = ReadCaptureFile(name, std::nullopt);
        QVERIFY(!read.capture);
        QCOMPARE(read.problem, "larger than 64 MiB");
    }
};

QTEST_GUILESS_MAIN(TestCapture)
#include "tst_capture.moc"
