// How a playback worker asks to run, from the limits the system sets, with
// every system call played: the process running the test keeps its own
// scheduling.
#include <QTest>
#include <cerrno>
#include <system_error>

#include "PlayedScheduling.h"
#include "playback/WorkerScheduler.h"

namespace {

constexpr rlim_t kMiB = 1 << 20;

QString ErrorText(int error) {
    return QString::fromStdString(std::generic_category().message(error));
}

}  // namespace

class TestScheduling : public QObject {
    Q_OBJECT

private slots:
    // A worker set up and ended: the calls made, and how it reports itself.
    void choice_data() {
        QTest::addColumn<rlim_t>("rtprio");
        QTest::addColumn<int>("processors");
        QTest::addColumn<rlim_t>("memlock");
        QTest::addColumn<int>("realTimeError");
        QTest::addColumn<int>("lockError");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<QString>("report");
        const QStringList niced{"nice -5"};
        const QStringList locked{"fifo 10", "mlockall current future", "munlockall"};
        QTest::newRow("no real time granted, one processor")
            << rlim_t(0) << 1 << RLIM_INFINITY << 0 << 0 << niced
            << "normal priority, nice -5 (RLIMIT_RTPRIO is 0)";
        QTest::newRow("no real time granted, two processors")
            << rlim_t(0) << 2 << RLIM_INFINITY << 0 << 0 << niced
            << "normal priority, nice -5 (RLIMIT_RTPRIO is 0)";
        QTest::newRow("real time granted, one processor")
            << rlim_t(20) << 1 << RLIM_INFINITY << 0 << 0 << niced
            << "normal priority, nice -5 (one processor to run on)";
        QTest::newRow("real time granted, two processors")
            << rlim_t(20) << 2 << RLIM_INFINITY << 0 << 0 << locked
            << "SCHED_FIFO priority 10, memory locked";
        QTest::newRow("no limit, eight processors")
            << RLIM_INFINITY << 8 << RLIM_INFINITY << 0 << 0 << locked
            << "SCHED_FIFO priority 10, memory locked";
        QTest::newRow("a priority below the modest one")
            << rlim_t(5) << 2 << RLIM_INFINITY << 0 << 0
            << QStringList{"fifo 5", "mlockall current future", "munlockall"}
            << "SCHED_FIFO priority 5, memory locked";
        QTest::newRow("memory limit above the process's size")
            << rlim_t(20) << 2 << 128 * kMiB << 0 << 0
            << QStringList{"fifo 10", "mlockall current", "munlockall"}
            << "SCHED_FIFO priority 10, memory mapped at the start locked";
        QTest::newRow("memory limit below the process's size")
            << rlim_t(20) << 2 << 8 * kMiB << 0 << 0 << QStringList{"fifo 10"}
            << "SCHED_FIFO priority 10, memory not locked: RLIMIT_MEMLOCK of 8192 KiB is below "
               "the process's 65536 KiB";
        QTest::newRow("real time refused")
            << rlim_t(20) << 2 << RLIM_INFINITY << EPERM << 0 << QStringList{"fifo 10", "nice -5"}
            << "normal priority, nice -5 (SCHED_FIFO refused: " + ErrorText(EPERM) + ")";
        QTest::newRow("memory lock refused")
            << rlim_t(20) << 2 << RLIM_INFINITY << 0 << ENOMEM
            << QStringList{"fifo 10", "mlockall current future"}
            << "SCHED_FIFO priority 10, memory not locked: " + ErrorText(ENOMEM);
    }
    void choice() {
        QFETCH(rlim_t, rtprio);
        QFETCH(int, processors);
        QFETCH(rlim_t, memlock);
        QFETCH(int, realTimeError);
        QFETCH(int, lockError);
        QFETCH(QStringList, calls);
        QFETCH(QString, report);
        PlayedScheduling system;
        system.rtprio = rtprio;
        system.processors = processors;
        system.memlock = memlock;
        system.mappedBytes = 64 * kMiB;
        system.realTimeError = realTimeError;
        system.lockError = lockError;
        WorkerScheduler scheduler(system.Calls());
        QVERIFY(!scheduler.Last());
        scheduler.Leave(scheduler.Enter());
        QCOMPARE(system.Made(), calls);
        QCOMPARE(scheduler.Last()->Describe(), report);
        QVERIFY(!scheduler.Last()->DescribeForWindow().isEmpty());
    }

    // A worker asked to stop may still be ending when the next starts: the
    // memory stays locked until the last one ends.
    void memoryStaysLockedWhileAWorkerPlays() {
        PlayedScheduling system;
        system.rtprio = 20;
        system.memlock = RLIM_INFINITY;
        WorkerScheduler scheduler(system.Calls());
        const SchedulingOutcome ending = scheduler.Enter();
        const SchedulingOutcome next = scheduler.Enter();
        scheduler.Leave(ending);
        QCOMPARE(system.Made(), (QStringList{"fifo 10", "mlockall current future", "fifo 10"}));
        scheduler.Leave(next);
        QCOMPARE(system.Made().last(), "munlockall");
    }
};

QTEST_GUILESS_MAIN(TestScheduling)
#include "tst_scheduling.moc"
