#include <QTest>

#include "port/Calibration.h"
#include "port/Timing.h"
#include "util/TavrinUtil.h"

class TestCalibration : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { setTickSource({}); }

    void loopsPerUs_data() {
        QTest::addColumn<uint>("start");
        QTest::addColumn<uint>("elapsed");
        QTest::addColumn<int>("loopsPerUs");
        QTest::newRow("1 ms") << 1000u << 1u << 10000;
        QTest::newRow("10 ms") << 1000u << 10u << 1000;
        QTest::newRow("15 ms") << 1000u << 15u << 666;
        QTest::newRow("16 ms") << 1000u << 16u << 625;
        QTest::newRow("5001 ms") << 1000u << 5001u << 1;
        QTest::newRow("10000 ms") << 1000u << 10000u << 1;
        QTest::newRow("10001 ms") << 1000u << 10001u << 0;
        QTest::newRow("across the wrap") << UINT32_MAX - 5 << 16u << 625;
    }
    void loopsPerUs() {
        QFETCH(uint, start);
        QFETCH(uint, elapsed);
        QFETCH(int, loopsPerUs);
        uint32_t now = start;
        setTickSource([&] { return std::exchange(now, now + elapsed); });
        QCOMPARE(MeasureLoopsPerUs(), loopsPerUs);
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
            QSKIP("the loop ended within one tick");
        }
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
