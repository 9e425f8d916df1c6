#include <QTest>
#include <QThread>
#include <algorithm>
#include <memory>
#include <thread>
#include <vector>

#include "util/PostedCalls.h"

// Calls from other threads run on the thread that made the queue: every
// one, each thread's in the order it made them, and none once the queue is
// gone.
class TestPostedCalls : public QObject {
    Q_OBJECT

private slots:
    void callsFromManyThreadsRunOnTheOwnersThreadInOrder() {
        constexpr int kThreads = 4;
        constexpr int kCallsEach = 2000;
        PostedCalls calls;
        std::vector<std::vector<int>> seen(kThreads);
        bool allOnOwner = true;
        int ran = 0;
        std::vector<std::thread> posters;
        for (int t = 0; t < kThreads; ++t) {
            posters.emplace_back([&, t] {
                for (int i = 0; i < kCallsEach; ++i) {
                    calls.Post([&, t, i] {
                        allOnOwner = allOnOwner && QThread::currentThread() == thread();
                        seen[size_t(t)].push_back(i);
                        ++ran;
                    });
                }
            });
        }
        for (auto& poster : posters) poster.join();
        QTRY_COMPARE(ran, kThreads * kCallsEach);
        QVERIFY(allOnOwner);
        for (const auto& one : seen) {
            QCOMPARE(int(one.size()), kCallsEach);
            QVERIFY(std::is_sorted(one.begin(), one.end()));
        }
    }

    // A call that posts another leaves it to the next wake-up, so a call
    // that keeps posting cannot hold the thread in one handler.
    void aCallPostedByACallRunsAfterIt() {
        PostedCalls calls;
        QStringList order;
        calls.Post([&] {
            calls.Post([&] { order << "inner"; });
            order << "outer";
        });
        QTRY_COMPARE(order, (QStringList{"outer", "inner"}));
    }

    void callsWaitingWhenTheQueueGoesAreDropped() {
        bool ran = false;
        auto calls = std::make_unique<PostedCalls>();
        std::thread([&] { calls->Post([&] { ran = true; }); }).join();
        calls.reset();
        QCoreApplication::processEvents();
        QTest::qWait(10);
        QVERIFY(!ran);
    }
};

QTEST_GUILESS_MAIN(TestPostedCalls)
#include "tst_postedcalls.moc"
