#pragma once

#include <QObject>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "playback/Player.h"

// Carries no data: a queued signal of its own is a hand-over to the UI
// thread in which the worker allocates nothing.
class StepRelay : public QObject {
    Q_OBJECT

signals:
    void stepHandedOver();
};

// The worker of continuous playback. It starts at once and plays while
// Playing is set and Paused is not: each step either on itself or, with
// synchronisation chosen, handed to the UI thread (which runs `uiContext`'s
// events) while the worker waits, then the delay between bytes. It tests a
// stop request once per pass, after the delay; a pass with nothing to play
// sleeps until the flags change.
class TPortThread {
public:
    TPortThread(Player& player, const ByteWriter& writer, QObject* uiContext);
    ~TPortThread();  // waits for the body to end
    TPortThread(const TPortThread&) = delete;
    TPortThread& operator=(const TPortThread&) = delete;

    void Terminate();
    // For the end of the program: cuts the delay short and stops waiting for
    // a step handed to the UI thread, so the body ends at once.
    void Abandon();
    bool Finished() const { return finished_; }

private:
    void Execute();
    // One step in the direction of the last play command.
    static void DoStep(Player& player);
    void DoStepOnUiThread();

    struct Handover {
        std::mutex mutex;
        std::condition_variable done;
        bool pending = false;
        bool abandoned = false;
    };

    Player& player_;
    const ByteWriter& writer_;
    StepRelay relay_;
    std::atomic<bool> terminated_{false};
    std::atomic<bool> abandoned_{false};
    std::atomic<bool> finished_{false};
    std::shared_ptr<Handover> handover_ = std::make_shared<Handover>();
    std::thread thread_;
};
