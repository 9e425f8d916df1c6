#include <QTest>
#include <atomic>
#include <thread>

#include "output/ByteWriter.h"
#include "playback/Player.h"
#include "port/SimulatedPortIo.h"
#include "sequence/RangeEdits.h"
#include "sequence/SequenceModel.h"
#include "sevenport/PortSelection.h"

// A worker plays while the sequence is edited, undone and redone. Every
// state the edits leave is 64 equal bytes; the step that replaces them does
// so in two edits, emptying the sequence between, so a worker that saw a
// step half made or half undone would find fewer bytes or two values.
class TestPatternPlayback : public QObject {
    Q_OBJECT

    static constexpr int32_t kLength = 64;

    static bool Whole(const ByteSequence& bytes) {
        if (bytes.ByteCount() != kLength) return false;
        for (int32_t i = 1; i < kLength; ++i)
            if (bytes.At(i) != bytes.At(0)) return false;
        return true;
    }

    static void Refill(SequenceModel& model, char value) {
        const SequenceModel::Step step(model);
        const auto held = model.Hold();
        model.Clear(held);
        model.AppendAll(held, QByteArray(kLength, value));
    }

private slots:
    void workerSeesWholeSteps() {
        SimulatedPortIo device(SimulatedPortIo::Log::Off);
        PortSelection ports;
        ByteWriter writer(device, ports);
        writer.Output = IoBase{0x300, false};
        SequenceModel model;
        model.AppendAll(QByteArray(kLength, '\x11'));
        Player player(model.Bytes(), writer);
        player.SetCycleLength(kLength);
        player.PlayForward();

        std::atomic<bool> done{false};
        std::atomic<int> halves{0};
        std::atomic<int> steps{0};
        std::thread worker([&] {
            while (!done) {
                {
                    const auto held = model.Hold();
                    if (!Whole(model.Bytes())) ++halves;
                }
                player.PlaybackStep();
                ++steps;
            }
        });
        constexpr int kRounds = 200;
        for (int round = 0; round < kRounds; ++round) {
            // Edits meet steps rather than run ahead of a worker that has
            // yet to start.
            const int stepped = steps;
            while (steps == stepped) std::this_thread::yield();
            Refill(model, char(round));
            InvertRange(model, {0, kLength});
            ShiftRangeLeft(model, {0, kLength});
            QVERIFY(model.Undo());
            QVERIFY(model.Undo());
            QVERIFY(model.Undo());
            QVERIFY(model.Redo());
        }
        // Each round leaves one step more; the fill before them stays.
        for (int round = 0; round < kRounds; ++round) QVERIFY(model.Undo());
        QCOMPARE(model.Bytes().At(0), 0x11);
        while (model.Redo()) {
        }
        done = true;
        worker.join();
        QCOMPARE(halves.load(), 0);
        QVERIFY(steps > 0);
        QVERIFY(Whole(model.Bytes()));
    }
};

QTEST_GUILESS_MAIN(TestPatternPlayback)
#include "tst_patternplayback.moc"
