#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "playback/ByteIntervals.h"
#include "playback/Player.h"
#include "playback/StreamedPlay.h"
#include "playback/WorkerScheduler.h"
#include "util/PostedCalls.h"

// The worker of continuous playback. It starts at once, runs as `scheduler`
// sets it up, and plays while
// Playing is set and Paused is not: each step either on itself or, with
// synchronisation chosen, handed to the thread that made the worker (the UI
// thread) while the worker waits, then the delay between bytes. It tests a
// stop request once per pass, after the delay; a pass with nothing to play
// sleeps until the flags change. Each byte played goes to `intervals`.
// While the output is a board whose chip can keep Step, the worker streams
// the play to it instead (StreamedPlay), on itself whether or not steps are
// synchronised, the host's figures to `streaming`.
class TPortThread {
public:
    TPortThread(Player& player, const ByteWriter& writer, WorkerScheduler& scheduler,
                ByteIntervals& intervals, StreamCounters& streaming);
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
    // The play streamed to a board's chip while it runs at one Step; false
    // where the output is no board, or the chip cannot keep Step.
    bool PlayStreamed();
    void DoStepOnUiThread();
    void StepHandedOver();

    struct Handover {
        std::mutex mutex;
        std::condition_variable done;
        bool pending = false;
        bool abandoned = false;
    };

    Player& player_;
    const ByteWriter& writer_;
    WorkerScheduler& scheduler_;
    ByteIntervals& intervals_;
    StreamCounters& streaming_;
    PostedCalls uiCalls_;
    std::atomic<bool> terminated_{false};
    std::atomic<bool> abandoned_{false};
    std::atomic<bool> finished_{false};
    Handover handover_;
    std::thread thread_;
};
