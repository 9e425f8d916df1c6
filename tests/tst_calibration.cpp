#include <QElapsedTimer>
#include <QTest>
#include <algorithm>
#include <iterator>

#include "port/Calibration.h"
#include "port/SpinLoop.h"
#include "port/Timing.h"
#include "util/TavrinUtil.h"

class TestCalibration : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { setTickSource({}); }

    // Passes of equal length give the single-pass quotient for every length
    // that reaches 100 ms on the tick: 16 ms passes run 7 times, 112 ms.
    void loopsPerUs_data() {
        QTest::addColumn<uint>("start");
        QTest::addColumn<uint>("elapsed");
        QTest::addColumn<int>("loopsPerUs");
        QTest::addColumn<int>("passes");
        QTest::newRow("1 ms") << 1000u << 1u << 10000 << 100;
        QTest::newRow("10 ms") << 1000u << 10u << 1000 << 10;
        QTest::newRow("15 ms") << 1000u << 15u << 666 << 7;
        QTest::newRow("16 ms") << 1000u << 16u << 625 << 7;
        QTest::newRow("100 ms") << 1000u << 100u << 100 << 1;
        QTest::newRow("5001 ms") << 1000u << 5001u << 1 << 1;
        QTest::newRow("10000 ms") << 1000u << 10000u << 1 << 1;
        QTest::newRow("10001 ms") << 1000u << 10001u << 0 << 1;
        QTest::newRow("across the wrap") << UINT32_MAX - 5 << 16u << 625 << 7;
    }
    void loopsPerUs() {
        QFETCH(uint, start);
        QFETCH(uint, elapsed);
        QFETCH(int, loopsPerUs);
        QFETCH(int, passes);
        uint32_t now = start;
        int reads = 0;
        setTickSource([&] {
            ++reads;
            return std::exchange(now, now + elapsed);
        });
        QCOMPARE(MeasureLoopsPerUs(), loopsPerUs);
        QCOMPARE(reads, passes + 1);
    }

    // 3 passes of 10,000,000 iterations in 30 + 40 + 31 ms: 30,000,000 / 101,000 µs.
    void passesOfDifferentLengthsAreSummed() {
        const uint32_t ticks[] = {500, 530, 570, 601};
        size_t read = 0;
        setTickSource([&] { return ticks[std::min(read++, std::size(ticks) - 1)]; });
        QCOMPARE(MeasureLoopsPerUs(), 297);
        QCOMPARE(read, std::size(ticks));
    }

    // A tick that moves once after 100 passes: the measurement ends there
    // rather than spinning on for ever.
    void aSlowTickEndsTheMeasurementAfterAHundredPasses() {
        int reads = 0;
        setTickSource([&] { return reads++ < 100 ? 7u : 57u; });
        QCOMPARE(MeasureLoopsPerUs(), 20000);
        QCOMPARE(reads, 101);
    }

    void zeroElapsedIsAnError() {
        setTickSource([] { return 42u; });
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, MeasureLoopsPerUs());
    }

    void realClockMeasuresSomething() {
        // Whatever the machine, 10,000,000 iterations take at least a
        // millisecond and well under ten seconds.
        try {
            const int32_t loops = MeasureLoopsPerUs();
            QVERIFY(loops >= 1 && loops <= 10000);
        } catch (const std::runtime_error&) {
            QFAIL("10,000,000 iterations ended within one tick: the loop does not run");
        }
    }

    // LoopsPerUs x 100,000 iterations take 100 ms by the real clock. A busy
    // machine slows the measurement and the check alike; a factor of three
    // either way still tells a calibration that is ten times off. The best
    // of three tries counts.
    void measurementAgreesWithTheRealClock() {
        QList<double> ratios;
        for (int attempt = 0; attempt < 3; ++attempt) {
            int32_t loops = 0;
            try {
                loops = MeasureLoopsPerUs();
            } catch (const std::runtime_error&) {
                QFAIL("10,000,000 iterations ended within one tick: the loop does not run");
            }
            QVERIFY(loops >= 1 && loops <= kMaxLoopsPerUs);
            QElapsedTimer clock;
            clock.start();
            SpinLoop(uint32_t(loops) * 100'000u);
            const double ratio = double(clock.nsecsElapsed()) / 100e6;
            if (ratio > 1.0 / 3 && ratio < 3) return;
            ratios << ratio;
        }
        QFAIL(qPrintable(QStringLiteral("100 ms of loops took %1 x, %2 x and %3 x as long")
                             .arg(ratios[0])
                             .arg(ratios[1])
                             .arg(ratios[2])));
    }

    void tickDiff_data() {
        QTest::addColumn<uint>("a");
        QTest::addColumn<uint>("b");
        QTest::addColumn<int>("diff");
        QTest::newRow("forward") << 116u << 100u << 16;
        QTest::newRow("backward") << 100u << 116u << -16;
        QTest::newRow("across the wrap") << 10u << UINT32_MAX - 5 << 16;
    }
    void tickDiff() {
        QFETCH(uint, a);
        QFETCH(uint, b);
        QFETCH(int, diff);
        QCOMPARE(TickDiff(a, b), diff);
    }
};

QTEST_APPLESS_MAIN(TestCalibration)
#include "tst_calibration.moc"
