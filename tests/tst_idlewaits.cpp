#include <unistd.h>

#include <QSpinBox>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <thread>

#include "FormFixture.h"
#include "ThreadStates.h"
#include "WaitLimit.h"

using ThreadStates::OtherThreadsSleep;
using ThreadStates::ThreadState;

// Nothing that waits keeps a processor busy: a worker with nothing to play
// and a play loop with nothing to step sleep until something changes. The
// other threads' sleep is waited for with qWaitFor, which takes the first
// time it holds: the retry macros ask again once it has, and any thread that
// wakes for a moment then (the sanitizer's, the test library's watchdog)
// would fail the check.
class TestIdleWaits : public QObject, FormFixture {
    Q_OBJECT

    std::unique_ptr<TForm1> form;
    int written_ = 0;

    // Bytes that reached the printer port so far; safe to call again and again.
    int WrittenBytes() {
        for (const PortAccess& access : port.takeLog())
            if (access.kind == Kind::Out && access.address == 0x378) ++written_;
        return written_;
    }
    void SetThreaded(bool on) { Child<QCheckBox>(*form, "ThreadBox")->setChecked(on); }

private slots:
    void init() {
        messages.clear();
        form = MakeForm();
        AddBytes(*form, {1, 2, 3});
        Child<QSpinBox>(*form, "Step")->setValue(1);
        port.takeLog();
        written_ = 0;
    }
    void cleanup() {
        form->WaitForWorkers();
        form.reset();
    }

    // Each state in turn, and out of it again: the sleeping worker must wake
    // for a play command, a second Pause, Stop and the untick alike.
    void idleWorkerSleeps() {
        SetThreaded(true);
        Child<QCheckBox>(*form, "SynchronizeBox")->setChecked(false);
        QVERIFY(QTest::qWaitFor(OtherThreadsSleep, kWaitLimitMs));  // ticked, nothing playing

        Click(*form, "ForwardBtn");
        QTRY_VERIFY_WITH_TIMEOUT(WrittenBytes() > 3, kWaitLimitMs);
        Click(*form, "PauseBtn");
        QVERIFY(QTest::qWaitFor(OtherThreadsSleep, kWaitLimitMs));  // paused
        const int beforeResume = WrittenBytes();
        Click(*form, "PauseBtn");
        QTRY_VERIFY_WITH_TIMEOUT(WrittenBytes() > beforeResume + 3, kWaitLimitMs);

        Click(*form, "StopBtn");
        QVERIFY(QTest::qWaitFor(OtherThreadsSleep, kWaitLimitMs));  // stopped
        SetThreaded(false);
        form->WaitForWorkers();  // the untick woke it, so it has ended
        QVERIFY(messages.isEmpty());
    }

    // Asked to stop before its first pass has begun, a worker must not then
    // go to sleep for good: the untick comes before the worker runs at all.
    void workerStoppedAtOnceEnds() {
        for (int round = 0; round < 20; ++round) {
            SetThreaded(true);
            SetThreaded(false);
        }
        form->WaitForWorkers();
    }

    void loopWithNothingToStepSleeps_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("threaded");
        QTest::addColumn<bool>("paused");
        QTest::newRow("forward loop paused") << "ForwardBtn" << false << true;
        QTest::newRow("backward loop paused") << "BackwardBtn" << false << true;
        QTest::newRow("backward loop waiting on a worker") << "BackwardBtn" << true << false;
    }
    // Another thread watches the UI thread while the loop runs; once it has
    // seen it asleep, or after a few seconds of looking, it stops the play.
    void loopWithNothingToStepSleeps() {
        QFETCH(QString, button);
        QFETCH(bool, threaded);
        QFETCH(bool, paused);
        if (threaded) {
            SetThreaded(true);
            Child<QCheckBox>(*form, "SynchronizeBox")->setChecked(false);
        }
        const QString uiThread = QString::number(gettid());
        std::atomic<bool> seenAsleep{false};
        std::atomic<bool> doneLooking{false};
        std::thread watcher([&] {
            using namespace std::chrono_literals;
            for (int look = 0; look < 5000 && !seenAsleep; ++look) {
                if (ThreadState(uiThread) == 'S')
                    seenAsleep = true;
                else
                    std::this_thread::sleep_for(1ms);
            }
            doneLooking = true;
        });
        // The watcher only sets flags, which a timer of the UI thread reads:
        // nothing of the watcher's crosses Qt's event queue, where the
        // sanitizer cannot follow it. Between ticks the UI thread sleeps.
        QTimer stopper;
        connect(&stopper, &QTimer::timeout, form.get(), [this, &doneLooking] {
            if (doneLooking) Click(*form, "StopBtn");
        });
        stopper.start(20);
        if (paused) QTimer::singleShot(0, form.get(), [this] { Click(*form, "PauseBtn"); });
        Click(*form, button.toUtf8());  // returns on Stop
        stopper.stop();
        watcher.join();
        QVERIFY(seenAsleep);
        QVERIFY(!form->IsPlaying());
    }
};

QTEST_MAIN(TestIdleWaits)
#include "tst_idlewaits.moc"
