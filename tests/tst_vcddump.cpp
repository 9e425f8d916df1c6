// The dump's own rules, read back by sigrok-cli and vcd2fst: a reset shows as
// the lines' change it makes on the port it reaches, accesses lost are
// counted in the header, and a time that comes out of order never runs the
// dump backward.
#include <QTemporaryDir>
#include <QTest>

#include "VcdReadBack.h"
#include "record/AccessRing.h"
#include "record/VcdDump.h"

using namespace VcdReadBack;
using Kind = RecordedAccess::Kind;

// QTest::addColumn turns down a type that has not been declared this way, and the macro
// specialises a Qt template, so both lines stay at global scope, outside the namespaces.
Q_DECLARE_METATYPE(std::optional<int>)
Q_DECLARE_METATYPE(std::vector<RecordedAccess>)

namespace {

// Writes to one fixed name, so a second call on the same folder replaces the first dump. The file
// is closed as the function returns, which the outside tools need to read it whole; a failed open
// gives an empty path.
QString Saved(const QTemporaryDir& folder, const std::string& vcd) {
    const QString file = folder.filePath("dump.vcd");
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly)) return {};
    out.write(vcd.data(), qsizetype(vcd.size()));
    return file;
}

// A failed read comes back as one change at time -1, which matches none of the expected lists, so
// the comparison fails instead of passing on an empty result. The tool's own complaint goes to the
// log.
QList<Change> ReadBack(const QString& file) {
    QByteArray complaint;
    const std::optional<QList<Change>> changes = SigrokChanges(file, &complaint);
    if (!changes) qWarning("%s", complaint.constData());
    return changes.value_or(QList<Change>{{-1, "sigrok-cli failed", 0}});
}

}  // namespace

// A dump is set up with its base port, whether it is a printer port, the printer whose resets
// count, its start time and, in one test, a largest step. Accesses carry absolute times, while
// those read back count from the start: 1100 with a start of 1000 reads as 100.
class TestVcdDump : public QObject {
    Q_OBJECT

private slots:
    void resetPulsesItsOwnPortOnly_data() {
        QTest::addColumn<std::optional<int>>("resetPrinter");
        QTest::addColumn<QList<Change>>("changes");
        // nInit low with nAutoFeed and nSelectIn on, then released.
        QTest::newRow("the port's own printer")
            << std::optional<int>(1)
            << QList<Change>{{100, "STROBE", 1}, {200, "AUTOFEED", 1}, {300, "INIT", 1}};
        // The reset names printer 1, so with 0 here it must leave the lines alone.
        QTest::newRow("another printer")
            << std::optional<int>(0) << QList<Change>{{100, "STROBE", 1}};
        QTest::newRow("a device without resets")
            << std::optional<int>() << QList<Change>{{100, "STROBE", 1}};
    }
    void resetPulsesItsOwnPortOnly() {
        QFETCH(std::optional<int>, resetPrinter);
        QFETCH(QList<Change>, changes);
        VcdDump dump({0x378, true, resetPrinter, 1000});
        // 0x37A is the base plus 2. Bit 0 of 0x0A is clear, which reads back as STROBE 1.
        dump.Add({1100, 0x37A, 0x0A, Kind::Out});
        // In a reset the second field holds the printer's number, not a port address; the dump
        // compares it with resetPrinter.
        dump.Add({1200, 1, 0, Kind::ResetBegin});
        dump.Add({1300, 1, 0, Kind::ResetEnd});
        QTemporaryDir folder;
        const QString file = Saved(folder, dump.Finish(2000));
        QCOMPARE(ReadBack(file), changes);
        QCOMPARE(Vcd2FstComplaint(file), QByteArray());
    }

    // The coarsest step at which every level of every line lasts a step or
    // more, from the start to the end, with times rounded down to it.
    void stepIsTheCoarsestThatKeepsEveryLevel_data() {
        QTest::addColumn<bool>("printer");
        QTest::addColumn<std::vector<RecordedAccess>>("accesses");
        QTest::addColumn<qint64>("end");
        // Accesses and end count from the start of the dump; the test adds the start to both.
        QTest::addColumn<qint64>("stepAtMost");
        QTest::addColumn<QByteArray>("timescale");
        QTest::addColumn<QList<Change>>("changes");
        const std::vector<RecordedAccess> everyMicrosecond{{1000, 0x300, 0x01, Kind::Out},
                                                           {2000, 0x300, 0x00, Kind::Out},
                                                           {3000, 0x300, 0x01, Kind::Out}};
        const QList<Change> everyMicrosecondRead{
            {1000, "P0_D0", 1}, {2000, "P0_D0", 0}, {3000, "P0_D0", 1}};
        QTest::newRow("one line every microsecond")
            << false << everyMicrosecond << qint64(4000) << qint64(kCoarsestDumpStep)
            << QByteArray("1 us") << everyMicrosecondRead;
        // The levels would allow 1 us, but the limit of 10 wins. The changes are the same because
        // their times are multiples of both steps.
        QTest::newRow("a finer step asked for")
            << false << everyMicrosecond << qint64(4000) << qint64(10) << QByteArray("10 ns")
            << everyMicrosecondRead;
        // 0A raises STROBE, 0B lowers it.
        QTest::newRow("a 300 ns strobe")
            << true
            << std::vector<RecordedAccess>{{10000, 0x37A, 0x0B, Kind::Out},
                                           {20000, 0x37A, 0x0A, Kind::Out},
                                           {20300, 0x37A, 0x0B, Kind::Out}}
            << qint64(1000000) << qint64(kCoarsestDumpStep) << QByteArray("100 ns")
            << QList<Change>{{20000, "STROBE", 1}, {20300, "STROBE", 0}};
        // Only levels of the same line limit the step, so the 10 ns between the two lines may
        // vanish: 1000010 rounds down to 1000000 and both change together.
        QTest::newRow("two lines 10 ns apart, each its own 1 ms apart")
            << false
            << std::vector<RecordedAccess>{{1000000, 0x300, 0x01, Kind::Out},
                                           {1000010, 0x301, 0x01, Kind::Out},
                                           {2000000, 0x300, 0x00, Kind::Out},
                                           {2000010, 0x301, 0x00, Kind::Out}}
            << qint64(3000000) << qint64(kCoarsestDumpStep) << QByteArray("1 ms")
            << QList<Change>{{1000000, "P0_D0", 1},
                             {1000000, "P1_D0", 1},
                             {2000000, "P0_D0", 0},
                             {2000000, "P1_D0", 0}};
        // Rounding to the nearest step would give 2000 and 3000 here.
        QTest::newRow("rounded down, in order")
            << false
            << std::vector<RecordedAccess>{{1999, 0x300, 0x01, Kind::Out},
                                           {2999, 0x300, 0x00, Kind::Out}}
            << qint64(5000) << qint64(kCoarsestDumpStep) << QByteArray("1 us")
            << QList<Change>{{1000, "P0_D0", 1}, {2000, "P0_D0", 0}};
        // From 1000 to 1050 is 50 ns: at 100 ns both ends would round to the same step and the
        // level would last none, at 10 ns it lasts five.
        QTest::newRow("the last level lasts to the end")
            << false << std::vector<RecordedAccess>{{1000, 0x300, 0x01, Kind::Out}} << qint64(1050)
            << qint64(kCoarsestDumpStep) << QByteArray("10 ns")
            << QList<Change>{{1000, "P0_D0", 1}};
    }
    void stepIsTheCoarsestThatKeepsEveryLevel() {
        QFETCH(bool, printer);
        QFETCH(std::vector<RecordedAccess>, accesses);
        QFETCH(qint64, end);
        QFETCH(qint64, stepAtMost);
        QFETCH(QByteArray, timescale);
        QFETCH(QList<Change>, changes);
        // Not zero, so that a dump giving absolute times would fail: the first row's 1000 would
        // read 6000.
        const int64_t start = 5000;
        VcdDump dump({uint16_t(printer ? 0x378 : 0x300), printer, std::nullopt, start, stepAtMost});
        for (RecordedAccess access : accesses) {
            access.time += start;
            dump.Add(access);
        }
        const std::string vcd = dump.Finish(start + end);
        // The times read back are in nanoseconds whatever the step, so the step itself has to be
        // looked up in the text.
        QVERIFY(vcd.find("$timescale " + timescale.toStdString() + " $end") != std::string::npos);
        QTemporaryDir folder;
        const QString file = Saved(folder, vcd);
        QCOMPARE(ReadBack(file), changes);
        QCOMPARE(Vcd2FstComplaint(file), QByteArray());
    }

    void lostAccessesAreSaid() {
        VcdDump dump({0x300, false, std::nullopt, 1000});
        dump.Add({1100, 0x300, 0x01, Kind::Out});
        dump.NoteLost(5);
        // Offset 7 from the base reads back as CFG, and 0x80 raises its bit 7 alone. The loss
        // noted before it must not disturb this change.
        dump.Add({1200, 0x307, 0x80, Kind::Out});
        QCOMPARE(dump.Lost(), uint64_t(5));
        const std::string vcd = dump.Finish(2000);
        // A missing comment gives npos, the largest value, so this one comparison also fails when
        // the text is absent.
        QVERIFY(vcd.find("$comment 5 accesses lost $end") < vcd.find("$enddefinitions"));
        QTemporaryDir folder;
        const QString file = Saved(folder, vcd);
        QCOMPARE(ReadBack(file), (QList<Change>{{100, "P0_D0", 1}, {200, "CFG_D7", 1}}));
        QCOMPARE(Vcd2FstComplaint(file), QByteArray());
    }

    void timeNeverRunsBackward() {
        VcdDump dump({0x300, false, std::nullopt, 1000});
        dump.Add({1500, 0x300, 0x01, Kind::Out});
        // From another thread, its time read a little earlier.
        dump.Add({1400, 0x301, 0x02, Kind::In});
        // Writes the value the port already holds, so no third change may show.
        dump.Add({1600, 0x300, 0x01, Kind::Out});
        QTemporaryDir folder;
        const QString file = Saved(folder, dump.Finish(1700));
        QCOMPARE(ReadBack(file), (QList<Change>{{500, "P0_D0", 1}, {500, "P1_D1", 1}}));
        QCOMPARE(Vcd2FstComplaint(file), QByteArray());
    }

    // Pushes never wait: past the capacity they are lost, and counted.
    void fullRingCountsWhatItLoses() {
        AccessRing ring;
        for (uint64_t number = 0; number < AccessRing::kCapacity + 3; ++number)
            ring.Push({int64_t(number), 0x378, uint8_t(number), Kind::Out});
        QCOMPARE(ring.Lost(), uint64_t(3));
        std::vector<RecordedAccess> taken;
        // TakeAll appends to the vector and empties the ring. The last time taken is kCapacity -
        // 1, so a full ring keeps its old accesses and drops the new ones.
        ring.TakeAll(taken);
        QCOMPARE(taken.size(), size_t(AccessRing::kCapacity));
        QCOMPARE(taken.back().time, int64_t(AccessRing::kCapacity - 1));
        ring.Push({7, 0x378, 7, Kind::Out});
        taken.clear();
        ring.TakeAll(taken);
        QCOMPARE(taken, std::vector<RecordedAccess>({{7, 0x378, 7, Kind::Out}}));
    }

    // A worker and the UI thread push at once while a third takes: each
    // one's accesses arrive whole and in its order.
    void pushesFromTwoThreadsArriveWhole() {
        AccessRing ring;
        constexpr int kEach = 200000;
        std::atomic<int> done{0};
        // The address doubles as the pusher's number, 1 or 2, and later picks its slot in next.
        const auto pusher = [&](uint16_t address) {
            for (int number = 0; number < kEach; ++number)
                ring.Push({number, address, uint8_t(number), Kind::Out});
            ++done;
        };
        std::thread first(pusher, 1);
        std::thread second(pusher, 2);
        std::vector<RecordedAccess> taken;
        while (done < 2) ring.TakeAll(taken);
        first.join();
        second.join();
        // A push can land after the loop's last take and before done reaches 2, so the rest is
        // taken once both threads have ended.
        ring.TakeAll(taken);
        std::array<int64_t, 3> next{0, 0, 0};
        for (const RecordedAccess& access : taken) {
            // Lost accesses leave gaps, so the times need only rise, not follow one another. The
            // value repeats the low byte of the time, which shows a record mixed from two pushes.
            QVERIFY(access.time >= next[access.address]);
            QCOMPARE(access.value, uint8_t(access.time));
            next[access.address] = access.time + 1;
        }
        QCOMPARE(taken.size() + ring.Lost(), size_t(2 * kEach));
    }
};

QTEST_GUILESS_MAIN(TestVcdDump)
#include "tst_vcddump.moc"
