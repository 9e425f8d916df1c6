#include <QElapsedTimer>
#include <QTest>
#include <functional>

#include "port/Calibration.h"
#include "port/SpinLoop.h"
#include "port/Timing.h"
#include "util/TavrinUtil.h"

namespace {

// A tick counter that the calibration's own passes drive: each reading
// comes after one more pass, and a pass takes `passUs(t)` microseconds when
// it starts at simulated time t. The counter shows whole steps of `stepMs`.
class PassDrivenTick {
public:
    PassDrivenTick(uint32_t start, std::function<double(double)> passUs, uint32_t stepMs = 1)
        : start_(start), stepMs_(stepMs), passUs_(std::move(passUs)) {}

    uint32_t operator()() {
        const auto ms = uint32_t(nowUs_ / 1000);
        nowUs_ += passUs_(nowUs_);
        ++reads_;
        return start_ + ms / stepMs_ * stepMs_;
    }
    int Reads() const { return reads_; }

private:
    uint32_t start_;
    uint32_t stepMs_;
    std::function<double(double)> passUs_;
    double nowUs_ = 0;
    int reads_ = 0;
};

// How long a pass takes when 10,000,000 iterations take `ms`.
double PassUs(double msPer10MillionLoops) {
    return msPer10MillionLoops * 1000 * kCalibrationPassLoops / 10'000'000;
}

}  // namespace

class TestCalibration : public QObject {
    Q_OBJECT

private slots:
    // Passes of equal length give the quotient 10000 / (ms that 10,000,000
    // iterations take), whatever the tick's steps and across its wrap.
    void loopsPerUs_data() {
        QTest::addColumn<uint>("start");
        QTest::addColumn<double>("msPer10MillionLoops");
        QTest::addColumn<uint>("tickStepMs");
        QTest::addColumn<int>("loopsPerUs");
        QTest::newRow("1 ms") << 1000u << 1.0 << 1u << 10000;
        QTest::newRow("10 ms") << 1000u << 10.0 << 1u << 1000;
        QTest::newRow("15 ms") << 1000u << 15.0 << 1u << 666;
        QTest::newRow("16 ms") << 1000u << 16.0 << 1u << 625;
        QTest::newRow("100 ms") << 1000u << 100.0 << 1u << 100;
        QTest::newRow("5000 ms") << 1000u << 5000.0 << 1u << 2;
        QTest::newRow("5001 ms") << 1000u << 5001.0 << 1u << 1;
        QTest::newRow("10000 ms") << 1000u << 10000.0 << 1u << 1;
        QTest::newRow("10001 ms") << 1000u << 10001.0 << 1u << 0;
        QTest::newRow("20000 ms") << 1000u << 20000.0 << 1u << 0;
        QTest::newRow("5001 ms, tick in steps of 16 ms") << 1024u << 5001.0 << 16u << 1;
        QTest::newRow("10001 ms, across the wrap") << UINT32_MAX - 5 << 10001.0 << 1u << 0;
        QTest::newRow("16 ms, tick in steps of 16 ms") << 1024u << 16.0 << 16u << 625;
        QTest::newRow("3 ms, tick in steps of 15 ms") << 1005u << 3.0 << 15u << 3333;
        QTest::newRow("16 ms, across the wrap") << UINT32_MAX - 5 << 16.0 << 1u << 625;
    }
    void loopsPerUs() {
        QFETCH(uint, start);
        QFETCH(double, msPer10MillionLoops);
        QFETCH(uint, tickStepMs);
        QFETCH(int, loopsPerUs);
        const double passUs = PassUs(msPer10MillionLoops);
        const Tick tick = PassDrivenTick(
            start, [=](double) { return passUs; }, tickStepMs);
        QCOMPARE(MeasureLoopsPerUs(tick), loopsPerUs);
    }

    // Another program holds the processor from 41 to 61 ms: those stretches
    // run at half speed and do not count.
    void stretchesSlowedByOtherWorkAreLeftOut() {
        const Tick tick = PassDrivenTick(
            500, [](double us) { return PassUs(us >= 41'000 && us < 61'000 ? 32 : 16); });
        QCOMPARE(MeasureLoopsPerUs(tick), 625);
    }

    // Stretches within 1 % of the fastest are summed: 50 ms at 1000
    // iterations per µs and 50 ms at 995 give 997.5.
    void unhinderedStretchesAreSummed() {
        const Tick tick = PassDrivenTick(500, [](double us) {
            return us < 51'000 ? PassUs(10) : 1.0 * kCalibrationPassLoops / 995;
        });
        QCOMPARE(MeasureLoopsPerUs(tick), 997);
    }

    // A tick that never moves, or stops after its first step: the passes
    // run out after what takes 100 ms at the largest rate a wait honours,
    // and there is no quotient.
    void aTickThatStopsIsAnError_data() {
        QTest::addColumn<int>("movesAfter");
        QTest::newRow("never moves") << -1;
        QTest::newRow("stops after one step") << 100;
    }
    void aTickThatStopsIsAnError() {
        QFETCH(int, movesAfter);
        int reads = 0;
        const Tick tick = [&] { return reads++ > movesAfter && movesAfter >= 0 ? 43u : 42u; };
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, MeasureLoopsPerUs(tick));
        const int mostPasses = kMaxLoopsPerUs * 100 * 1000 / int(kCalibrationPassLoops);
        QVERIFY2(reads <= mostPasses + 1, qPrintable(QString::number(reads)));
    }

    void realClockMeasuresSomething() {
        // Whatever the machine, 10,000,000 iterations take at least a
        // millisecond and well under ten seconds.
        try {
            const int32_t loops = MeasureLoopsPerUs(&MonotonicMilliseconds);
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
                loops = MeasureLoopsPerUs(&MonotonicMilliseconds);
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
