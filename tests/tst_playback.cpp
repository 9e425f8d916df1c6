#include <QDeadlineTimer>
#include <QFile>
#include <QSpinBox>
#include <QTimer>

#include "FormFixture.h"
#include "ThreadStates.h"
#include "WaitLimit.h"

// Continuous playback on the UI thread and on a worker. The sequence is 1, 2,
// 3 in one cycle, so forward play writes 2, 3, 1, 2, ... and backward play
// 3, 2, 1, 3, ...; the bytes reaching port 378h show direction and order.
class TestPlayback : public QObject, FormFixture {
    Q_OBJECT

    std::unique_ptr<TForm1> form;
    QList<int> written_;

    // Collects what reached the port so far; safe to call again and again.
    int WrittenCount() {
        written_ += TakeWritten();
        return int(written_.size());
    }

    // Runs `action` from the event processing of whatever loop plays, once
    // `count` bytes have reached the port.
    void When(int count, std::function<void()> action) {
        auto* timer = new QTimer(form.get());
        connect(timer, &QTimer::timeout, form.get(), [this, timer, count, action] {
            if (WrittenCount() < count) return;
            timer->deleteLater();
            timer->stop();
            action();
        });
        timer->start(1);
    }
    void When(int count, const char* button) {
        When(count, [this, button] { Click(*form, button); });
    }
    // Threads of this process as the system counts them: a worker's thread
    // leaves the count when its body has returned.
    static int Threads() {
        QFile status(QStringLiteral("/proc/self/status"));
        if (!status.open(QIODevice::ReadOnly)) return -1;
        for (const QByteArray& line : status.readAll().split('\n'))
            if (line.startsWith("Threads:")) return line.mid(8).trimmed().toInt();
        return -1;
    }
    // Waits, without handling events, until `condition` holds; false if it
    // does not within the limit.
    static bool WithoutEvents(const std::function<bool()>& condition) {
        QDeadlineTimer deadline(kWaitLimitMs);
        while (!condition())
            if (deadline.hasExpired()) return false;
        return true;
    }
    void SetThreaded(bool on) { Child<QCheckBox>(*form, "ThreadBox")->setChecked(on); }
    void SetSynchronised(bool on) { Child<QCheckBox>(*form, "SynchronizeBox")->setChecked(on); }

    // Each byte follows its predecessor in the cycle 1 -> 2 -> 3 -> 1.
    static bool Forward(int from, int to) { return to == from % 3 + 1; }
    static bool Backward(int from, int to) { return Forward(to, from); }
    static int Runs(const QList<int>& bytes, bool (*direction)(int, int)) {
        int runs = 0;
        for (int i = 1; i < bytes.size(); ++i) runs += direction(bytes[i - 1], bytes[i]) ? 1 : 0;
        return runs;
    }
    static bool AllFollow(const QList<int>& bytes, bool (*direction)(int, int)) {
        return Runs(bytes, direction) == bytes.size() - 1;
    }
    // Stops a worker's playback once it has written a few bytes.
    void StopAfterAFewBytes() {
        QTRY_VERIFY_WITH_TIMEOUT(WrittenCount() > 4, kWaitLimitMs);
        Click(*form, "StopBtn");
        QTest::qWait(10);
    }
    // Every byte written followed `direction`, and Stop's 0 came last.
    void VerifyPlayedThenStopped(bool (*direction)(int, int)) {
        WrittenCount();
        QCOMPARE(written_.takeLast(), 0);
        QVERIFY(AllFollow(written_, direction));
    }

private slots:
    void init() {
        messages.clear();
        form = MakeForm();
        AddBytes(*form, {1, 2, 3});
        Child<QSpinBox>(*form, "NBytes")->setValue(3);
        Child<QSpinBox>(*form, "Step")->setValue(1);
        port.takeLog();
        written_.clear();
    }
    void cleanup() {
        form->WaitForWorkers();
        form.reset();
    }

    void loopOnTheUiThread_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("first");
        QTest::newRow("forward") << "ForwardBtn" << 2;
        QTest::newRow("backward") << "BackwardBtn" << 3;
    }
    void loopOnTheUiThread() {
        QFETCH(QString, button);
        QFETCH(int, first);
        When(10, "StopBtn");
        Click(*form, button.toUtf8());
        QVERIFY(!form->IsPlaying());
        VerifyPlayedThenStopped(first == 2 ? Forward : Backward);
        QCOMPARE(written_.first(), first);
        QCOMPARE(List(*form)->SelectedIndex(), 2);  // the selection stayed while playing
    }

    void playCommandInsideALoopNests() {
        When(6, [this] {
            When(WrittenCount() + 6, "StopBtn");
            Click(*form, "BackwardBtn");
        });
        Click(*form, "ForwardBtn");
        WrittenCount();
        QCOMPARE(written_.takeLast(), 0);
        int turn = 1;
        while (turn < written_.size() && Forward(written_[turn - 1], written_[turn])) ++turn;
        QVERIFY(turn > 2 && turn < written_.size() - 2);
        QVERIFY(AllFollow(written_.mid(turn), Backward));
    }

    void closingEndsTheLoop() {
        form->show();
        When(5, [this] { form->close(); });
        Click(*form, "ForwardBtn");
        QVERIFY(!form->IsPlaying());
        QVERIFY(form->isHidden());
    }

    void emptySequenceKeepsLooping() {
        Click(*form, "ClearBtn");
        QTimer::singleShot(20, form.get(), [this] { Click(*form, "AddBtn"); });
        When(5, "StopBtn");
        Click(*form, "ForwardBtn");
        WrittenCount();
        // The added byte 0, again and again, then Stop's 0.
        QVERIFY(std::all_of(written_.begin(), written_.end(), [](int b) { return b == 0; }));
    }

    void workerPlaysForward() {
        SetThreaded(true);
        QVERIFY(Child<QCheckBox>(*form, "SynchronizeBox")->isChecked());
        Click(*form, "ForwardBtn");  // returns at once
        QVERIFY(form->IsPlaying());
        StopAfterAFewBytes();
        VerifyPlayedThenStopped(Forward);
    }

    void backwardLoopWaitsWhileTheWorkerPlays() {
        SetThreaded(true);
        When(6, "StopBtn");
        Click(*form, "BackwardBtn");  // stays until Stop
        QVERIFY(!form->IsPlaying());
        VerifyPlayedThenStopped(Backward);
    }

    void threadBoxHandsForwardPlaybackOverAndBack() {
        const int threads = Threads();
        QTimer::singleShot(20, form.get(), [this] { SetThreaded(true); });
        Click(*form, "ForwardBtn");  // returns when the worker takes over
        QVERIFY(form->IsPlaying());
        QTRY_VERIFY_WITH_TIMEOUT(WrittenCount() > 4, kWaitLimitMs);
        SetThreaded(false);  // nothing steps any more, Playing stays set
        QVERIFY(form->IsPlaying());
        // The stopped worker has ended.
        QTRY_COMPARE_WITH_TIMEOUT(Threads(), threads, kWaitLimitMs);
        WrittenCount();
        QVERIFY(AllFollow(written_, Forward));
        QTest::qWait(20);
        QVERIFY(TakeWritten().isEmpty());

        written_.clear();
        SetThreaded(true);  // the new worker resumes forward
        StopAfterAFewBytes();
        VerifyPlayedThenStopped(Forward);
    }

    void threadBoxHandsBackwardPlaybackOverAndBack() {
        When(4, [this] {
            When(WrittenCount() + 6, [this] {
                When(WrittenCount() + 6, "StopBtn");
                SetThreaded(false);
            });
            SetThreaded(true);
        });
        Click(*form, "BackwardBtn");
        VerifyPlayedThenStopped(Backward);
    }

    void newWorkerEndsAPause() {
        QTimer::singleShot(10, form.get(), [this] { Click(*form, "PauseBtn"); });
        QTimer::singleShot(20, form.get(), [this] {
            QVERIFY(form->IsPaused());
            port.takeLog();
            SetThreaded(true);
        });
        Click(*form, "ForwardBtn");
        QTRY_VERIFY_WITH_TIMEOUT(WrittenCount() > 0, kWaitLimitMs);
        QVERIFY(!form->IsPaused());
        Click(*form, "StopBtn");
    }

    void stopIsTheLastByte_data() {
        QTest::addColumn<bool>("synchronised");
        QTest::newRow("synchronised") << true;
        QTest::newRow("unsynchronised") << false;
    }
    void stopIsTheLastByte() {
        QFETCH(bool, synchronised);
        SetThreaded(true);
        SetSynchronised(synchronised);
        Click(*form, "ForwardBtn");
        QTRY_VERIFY_WITH_TIMEOUT(WrittenCount() > 4, kWaitLimitMs);
        Click(*form, "StopBtn");
        QCOMPARE(TakeWritten().last(), 0);
        QTest::qWait(20);
        QVERIFY(TakeWritten().isEmpty());
    }

    void idleWorkerStartsAtOnce() {
        SetThreaded(true);
        SetSynchronised(false);
        QTest::qWait(10);
        QVERIFY(port.takeLog().empty());
        Click(*form, "ForwardBtn");
        QTRY_VERIFY_WITH_TIMEOUT(WrittenCount() > 0, kWaitLimitMs);
        Click(*form, "StopBtn");
    }

    void endingTheProgramCutsALongDelayShort() {
        Child<QSpinBox>(*form, "Step")->setValue(10'000'000);
        SetThreaded(true);
        SetSynchronised(false);
        Click(*form, "ForwardBtn");
        // The worker is in its delay now.
        QTRY_VERIFY_WITH_TIMEOUT(WrittenCount() > 0, kWaitLimitMs);
        form->show();
        form->close();
        form->WaitForWorkers();  // returns at once rather than after ten seconds
    }

    // While paused, a loop handles events again and again and steps never.
    void pauseHoldsTheLoop_data() {
        QTest::addColumn<QString>("button");
        QTest::newRow("forward") << "ForwardBtn";
        QTest::newRow("backward") << "BackwardBtn";
    }
    void pauseHoldsTheLoop() {
        QFETCH(QString, button);
        int passes = 0;
        int writtenAtPause = 0;
        auto* counter = new QTimer(form.get());
        connect(counter, &QTimer::timeout, form.get(), [&] {
            if (++passes < 50) return;
            counter->stop();
            Click(*form, "StopBtn");
        });
        When(5, [&] {
            Click(*form, "PauseBtn");
            writtenAtPause = WrittenCount();
            counter->start(0);
        });
        Click(*form, button.toUtf8());
        QCOMPARE(passes, 50);
        QCOMPARE(WrittenCount(), writtenAtPause + 1);  // Stop's 0 only
        QCOMPARE(written_.last(), 0);
    }

    // A step made while paused moves the list selection to the byte it
    // played, as a step made while stopped does.
    void pausedStepSelectsThePlayedItem() {
        QList<int> selected;
        When(5, [&] {
            Click(*form, "PauseBtn");
            Click(*form, "NextBtn");
            selected << form->Cursor().Position() << List(*form)->SelectedIndex();
            Click(*form, "NextBtn");
            selected << form->Cursor().Position() << List(*form)->SelectedIndex();
            Click(*form, "StopBtn");
        });
        Click(*form, "ForwardBtn");
        QCOMPARE(selected.size(), 4);
        QCOMPARE(selected[1], selected[0]);
        QCOMPARE(selected[3], selected[2]);
        QVERIFY(selected[0] != selected[2]);
    }

    // Synchronised, the steps run only when the UI thread handles its
    // events, one handed over at a time; unsynchronised, the worker writes
    // while the UI thread is busy.
    void stepsRunWhereTheSyncBoxSays_data() {
        QTest::addColumn<bool>("synchronised");
        QTest::newRow("synchronised") << true;
        QTest::newRow("unsynchronised") << false;
    }
    void stepsRunWhereTheSyncBoxSays() {
        QFETCH(bool, synchronised);
        Child<QSpinBox>(*form, "Step")->setValue(10'000);
        SetThreaded(true);
        SetSynchronised(synchronised);
        Click(*form, "ForwardBtn");
        if (!synchronised) {
            QVERIFY(WithoutEvents([this] { return WrittenCount() >= 3; }));
        } else {
            QTest::qSleep(100);  // the UI thread busy: nothing can be written
            QCOMPARE(WrittenCount(), 0);
            // A worker that waits for its step has handed over one at most.
            QCoreApplication::processEvents();
            QVERIFY(WrittenCount() <= 2);
            QTRY_VERIFY_WITH_TIMEOUT(WrittenCount() > 3, kWaitLimitMs);
        }
        Click(*form, "StopBtn");
    }

    // A step handed to the UI thread before Pause finds Paused set when it
    // runs, and plays nothing.
    void pauseHoldsAHandedOverStep() {
        SetThreaded(true);
        Click(*form, "ForwardBtn");
        for (int round = 0; round < 5; ++round) {
            QTRY_VERIFY_WITH_TIMEOUT(WrittenCount() > 0, kWaitLimitMs);
            // The worker wakes from the step just made, and sleeps again
            // once it has handed over its next one.
            QVERIFY(WithoutEvents(ThreadStates::OtherThreadsSleep));
            Click(*form, "PauseBtn");
            written_.clear();
            QTest::qWait(5);
            QCOMPARE(WrittenCount(), 0);
            Click(*form, "PauseBtn");
        }
        Click(*form, "StopBtn");
    }

    // Closing the window asks the worker to stop at once; it does not wait
    // for the end of the program.
    void closingStopsTheWorker() {
        const int threads = Threads();
        SetThreaded(true);
        form->show();
        form->close();
        QTRY_COMPARE_WITH_TIMEOUT(Threads(), threads, kWaitLimitMs);
    }

    void unstickedWorkerIsWaitedFor() {
        SetThreaded(true);
        SetSynchronised(false);
        Click(*form, "ForwardBtn");
        SetThreaded(false);
        form.reset();  // waits for the worker asked to stop
        form = MakeForm();
    }
};

QTEST_MAIN(TestPlayback)
#include "tst_playback.moc"
