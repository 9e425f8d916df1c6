#include <QTest>
#include <cmath>
#include <functional>
#include <optional>

#include "port/Calibration.h"
#include "port/SpinLoop.h"
#include "port/Timing.h"

namespace {

// A machine that the calibration's own passes drive: each reading of the
// tick comes after one more pass. A pass starting at simulated time t takes
// `passUs(t)` microseconds of the thread's processor time, and that divided
// by `share(t)`, the part of the processor the thread has then, on the
// clock. The tick shows whole steps of `stepMs`; the processor time is
// read after the tick, as of that reading.
class SimulatedMachine {
public:
    using Function = std::function<double(double)>;

    SimulatedMachine(uint32_t start, Function passUs, Function share = Whole(), uint32_t stepMs = 1)
        : start_(start), stepMs_(stepMs), passUs_(std::move(passUs)), share_(std::move(share)) {}

    static Function Whole() {
        return [](double) { return 1.0; };
    }
    CalibrationClocks Clocks() {
        return {[this] { return Tick(); }, [this] { return cpuNsAtReading_; }};
    }
    double NowMs() const { return nowUs_ / 1000; }

private:
    uint32_t Tick() {
        const auto ms = uint32_t(nowUs_ / 1000);
        cpuNsAtReading_ = int64_t(cpuUs_ * 1000);
        const double passUs = passUs_(nowUs_);
        cpuUs_ += passUs;
        nowUs_ += passUs / share_(nowUs_);
        return start_ + ms / stepMs_ * stepMs_;
    }

    uint32_t start_;
    uint32_t stepMs_;
    Function passUs_;
    Function share_;
    double nowUs_ = 0;
    double cpuUs_ = 0;
    int64_t cpuNsAtReading_ = 0;
};

// How long a pass takes when 10,000,000 iterations take `ms`.
double PassUs(double msPer10MillionLoops) {
    return msPer10MillionLoops * 1000 * kCalibrationPassLoops / 10'000'000;
}

SimulatedMachine::Function Constant(double value) {
    return [=](double) { return value; };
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
        SimulatedMachine machine(start, Constant(PassUs(msPer10MillionLoops)),
                                 SimulatedMachine::Whole(), tickStepMs);
        QCOMPARE(MeasureLoopsPerUs(machine.Clocks()), loopsPerUs);
    }

    // Another program holds the processor from 41 to 61 ms: the thread has
    // half of it, those stretches take twice as long on the tick and do not
    // count.
    void stretchesSlowedByOtherWorkAreLeftOut() {
        SimulatedMachine machine(500, Constant(PassUs(16)),
                                 [](double us) { return us >= 41'000 && us < 61'000 ? 0.5 : 1; });
        QCOMPARE(MeasureLoopsPerUs(machine.Clocks()), 625);
    }

    // The thread has a part of the processor for `loadedMs` of every
    // `periodMs`, and the whole of it for the rest; the loop runs 10,000,000
    // iterations in 10 ms of the thread's time. Only the stretches the
    // thread ran through count, and the measurement gives none when fewer
    // than 100 ms of them come within its bound of 5 s.
    void busyMachine_data() {
        QTest::addColumn<int>("periodMs");
        QTest::addColumn<int>("loadedMs");
        QTest::addColumn<double>("share");
        QTest::addColumn<int>("loopsPerUs");  // -1: none
        QTest::newRow("half the processor throughout") << 1 << 1 << 0.5 << -1;
        QTest::newRow("a tenth throughout") << 1 << 1 << 0.1 << -1;
        QTest::newRow("95 % throughout") << 1 << 1 << 0.95 << -1;
        QTest::newRow("its time 5 % ahead of the tick throughout") << 1 << 1 << 1.05 << -1;
        QTest::newRow("a quarter 3 ms of every 4") << 4 << 3 << 0.25 << 1000;
        QTest::newRow("a quarter 19 ms of every 20") << 20 << 19 << 0.25 << 1000;
        QTest::newRow("half 49 ms of every 50: 100 ms of 5 s to itself") << 50 << 49 << 0.5 << 1000;
        QTest::newRow("half 59 ms of every 60: 83 ms of 5 s to itself") << 60 << 59 << 0.5 << -1;
    }
    void busyMachine() {
        QFETCH(int, periodMs);
        QFETCH(int, loadedMs);
        QFETCH(double, share);
        QFETCH(int, loopsPerUs);
        SimulatedMachine machine(7, Constant(PassUs(10)), [=](double us) {
            return std::fmod(us, periodMs * 1000.0) < loadedMs * 1000.0 ? share : 1;
        });
        const std::optional<int32_t> measured = MeasureLoopsPerUs(machine.Clocks());
        QCOMPARE(measured.value_or(-1), loopsPerUs);
        // Given up once the bound has passed on the tick, from the step that
        // starts the first stretch to the first reading after the last one.
        if (!measured)
            QVERIFY(machine.NowMs() > kCalibrationBoundMs &&
                    machine.NowMs() < kCalibrationBoundMs + 2);
    }

    // Stretches the thread ran through, within 3 % of their median, are
    // summed: 50 ms at 1000 iterations per µs and 50 ms at 995 give 997.5.
    void unhinderedStretchesAreSummed() {
        SimulatedMachine machine(500, [](double us) {
            return us < 51'000 ? PassUs(10) : 1.0 * kCalibrationPassLoops / 995;
        });
        QCOMPARE(MeasureLoopsPerUs(machine.Clocks()), 997);
    }

    // The processor's clock still rising at first: the thread ran through
    // the first 50 ms at half the speed, and they do not count once the
    // stretches at full speed are the most.
    void slowerStretchesAreLeftOut() {
        SimulatedMachine machine(500,
                                 [](double us) { return us < 51'000 ? PassUs(20) : PassUs(10); });
        QCOMPARE(MeasureLoopsPerUs(machine.Clocks()), 1000);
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
        const CalibrationClocks clocks{
            [&] { return reads++ > movesAfter && movesAfter >= 0 ? 43u : 42u; },
            [] { return int64_t{0}; }};
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, MeasureLoopsPerUs(clocks));
        const int mostPasses = kMaxLoopsPerUs * 100 * 1000 / int(kCalibrationPassLoops);
        QVERIFY2(reads <= mostPasses + 1, qPrintable(QString::number(reads)));
    }

    void realClockMeasuresSomething() {
        // Whatever the machine, 10,000,000 iterations take at least a
        // millisecond and well under ten seconds.
        try {
            const std::optional<int32_t> loops = MeasureLoopsPerUs(SystemCalibrationClocks());
            QVERIFY2(loops, "other programs kept the processor for 5 s");
            QVERIFY(*loops >= 1 && *loops <= 10000);
        } catch (const std::runtime_error&) {
            QFAIL("10,000,000 iterations ended within one tick: the loop does not run");
        }
    }

    // LoopsPerUs x 100,000 iterations take 100 ms of the thread's processor
    // time: the calibration measures the loop while it has the processor,
    // and on a busy machine the same iterations take longer on the wall
    // clock by the share that other programs take. A factor of three either
    // way still tells a calibration that is ten times off. The best of three
    // tries counts.
    void measurementAgreesWithTheRealClock() {
        QList<double> ratios;
        for (int attempt = 0; attempt < 3; ++attempt) {
            std::optional<int32_t> loops;
            try {
                loops = MeasureLoopsPerUs(SystemCalibrationClocks());
            } catch (const std::runtime_error&) {
                QFAIL("10,000,000 iterations ended within one tick: the loop does not run");
            }
            QVERIFY2(loops, "other programs kept the processor for 5 s");
            QVERIFY(*loops >= 1 && *loops <= kMaxLoopsPerUs);
            const CalibrationClocks clocks = SystemCalibrationClocks();
            const int64_t start = clocks.threadCpuNs();
            SpinLoop(uint32_t(*loops) * 100'000u);
            const double ratio = double(clocks.threadCpuNs() - start) / 100e6;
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
