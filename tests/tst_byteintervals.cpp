// The figures of the intervals between bytes, on a clock the test drives.
#include <QTest>
#include <cstdint>
#include <vector>

#include "playback/ByteIntervals.h"

using Intervals = std::vector<int64_t>;
Q_DECLARE_METATYPE(Intervals)

namespace {

constexpr int64_t kUs = 1000;

// Microseconds to nanoseconds, with a part of a microsecond where given.
Intervals Us(std::initializer_list<double> values) {
    Intervals ns;
    for (double value : values) ns.push_back(int64_t(value * kUs));
    return ns;
}

// `times` times `value` µs, then `tail`.
Intervals Repeated(double value, int times, const Intervals& tail) {
    Intervals whole(size_t(times), int64_t(value * kUs));
    whole.insert(whole.end(), tail.begin(), tail.end());
    return whole;
}

}  // namespace

class TestByteIntervals : public QObject {
    Q_OBJECT

    int64_t nowNs_ = 0;
    ByteIntervals intervals_{[this] { return nowNs_; }};

    // A byte written `ns` after the one before.
    void ByteAfter(int64_t ns) {
        nowNs_ += ns;
        intervals_.ByteWritten();
    }
    void Play(const Intervals& list) {
        intervals_.ByteWritten();
        for (int64_t ns : list) ByteAfter(ns);
    }
    // The histogram keeps a value to within 0.1 %.
    static bool Near(int64_t figure, int64_t expected) {
        return std::abs(figure - expected) <= expected / 1000;
    }

private slots:
    void init() {
        nowNs_ = 5'000'000'000;
        intervals_.Reset();
    }

    void figuresOfAList_data() {
        QTest::addColumn<Intervals>("list");
        QTest::addColumn<int64_t>("median");
        QTest::addColumn<int64_t>("p99");
        QTest::addColumn<int64_t>("max");
        QTest::addColumn<quint64>("late");
        QTest::newRow("one interval")
            << Us({1000}) << 1000 * kUs << 1000 * kUs << 1000 * kUs << quint64(0);
        QTest::newRow("steady, one preempted") << Us({1000, 1002, 998, 1001, 1510}) << 1001 * kUs
                                               << 1510 * kUs << 1510 * kUs << quint64(1);
        // At 1 ms, 10 % is more than 50 µs: 1090 is on time, 1110 late.
        QTest::newRow("10 % of a long median") << Us({1000, 1000, 1000, 1090, 1110}) << 1000 * kUs
                                               << 1110 * kUs << 1110 * kUs << quint64(1);
        // At 10 µs, 50 µs is more than 10 %: 55 is on time, 70 late.
        QTest::newRow("50 us over a short median")
            << Us({10, 10, 10, 55, 70}) << 10 * kUs << 70 * kUs << 70 * kUs << quint64(1);
        // Exact below 1024 ns.
        QTest::newRow("nanoseconds") << Intervals{120, 130, 130, 140, 1000} << int64_t(130)
                                     << int64_t(1000) << int64_t(1000) << quint64(0);
        // One in a hundred long: the 99th percentile is still a short one;
        // one more, and it is the shorter of the long ones.
        QTest::newRow("p99, 2 long of 200") << Repeated(100, 198, Us({900, 5000})) << 100 * kUs
                                            << 100 * kUs << 5000 * kUs << quint64(2);
        QTest::newRow("p99, 3 long of 200") << Repeated(100, 197, Us({900, 900, 5000})) << 100 * kUs
                                            << 900 * kUs << 5000 * kUs << quint64(3);
        // Longer than the histogram holds: the maximum stays exact.
        QTest::newRow("beyond the histogram") << Us({100, 100, 90'000'000}) << 100 * kUs
                                              << 68'719'476 * kUs << 90'000'000 * kUs << quint64(1);
    }
    void figuresOfAList() {
        QFETCH(Intervals, list);
        QFETCH(int64_t, median);
        QFETCH(int64_t, p99);
        QFETCH(int64_t, max);
        QFETCH(quint64, late);
        Play(list);
        const IntervalFigures figures = intervals_.Figures();
        QCOMPARE(figures.intervals, uint64_t(list.size()));
        QVERIFY2(Near(figures.medianNs, median), qPrintable(QString::number(figures.medianNs)));
        QVERIFY2(Near(figures.p99Ns, p99), qPrintable(QString::number(figures.p99Ns)));
        QCOMPARE(figures.maxNs, max);
        QCOMPARE(figures.late, late);
        // Shown side by side, they never contradict one another.
        QVERIFY(figures.medianNs <= figures.p99Ns && figures.p99Ns <= figures.maxNs);
    }

    // The first byte of a play, or the first after a pause, starts an
    // interval but ends none.
    void restartSkipsTheTimeNotPlayed() {
        Play(Us({1000, 1000}));
        intervals_.Restart();
        nowNs_ += 3'000'000'000;
        Play(Us({1000}));
        const IntervalFigures figures = intervals_.Figures();
        QCOMPARE(figures.intervals, uint64_t(3));
        QCOMPARE(figures.maxNs, 1000 * kUs);
        QCOMPARE(figures.late, uint64_t(0));
    }

    void resetForgetsEverything() {
        Play(Us({1000, 5000}));
        intervals_.Reset();
        QCOMPARE(intervals_.Figures().intervals, uint64_t(0));
        QCOMPARE(intervals_.Figures().maxNs, int64_t(0));
        ByteAfter(1000 * kUs);  // the first byte after the reset
        QCOMPARE(intervals_.Figures().intervals, uint64_t(0));
        Play(Us({20}));
        QCOMPARE(intervals_.Figures().maxNs, 20 * kUs);
    }

    // As the window and the command line show them.
    void wholeMicroseconds_data() {
        QTest::addColumn<int64_t>("ns");
        QTest::addColumn<int64_t>("us");
        QTest::newRow("zero") << int64_t(0) << int64_t(0);
        QTest::newRow("just under half") << int64_t(1499) << int64_t(1);
        QTest::newRow("half up") << int64_t(1500) << int64_t(2);
        QTest::newRow("a millisecond") << int64_t(1'000'400) << int64_t(1000);
    }
    void wholeMicroseconds() {
        QFETCH(int64_t, ns);
        QFETCH(int64_t, us);
        QCOMPARE(WholeMicroseconds(ns), us);
    }
};

QTEST_GUILESS_MAIN(TestByteIntervals)
#include "tst_byteintervals.moc"
