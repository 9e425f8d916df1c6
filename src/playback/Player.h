#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <optional>
#include <string>

#include "playback/Cursor.h"
#include "port/ByteWriter.h"
#include "sequence/ByteSequence.h"

// Steps the cursor through the sequence and writes each byte. Steps run on
// the UI thread or on a worker; the playback lock makes each one (admission,
// cursor move, byte fetch and the whole port sequence) a single unit, and the
// UI thread holds it for Stop, the cycle moves and every sequence edit. It is
// recursive because showing an item's bits stores them box by box and must
// hold it across all eight stores.
class Player {
public:
    Player(const ByteSequence& sequence, ByteWriter& writer);

    // A step by the step buttons. Gives the list item to select afterwards
    // when playback is stopped or paused; -1 to select none, for a position
    // outside the sequence.
    std::optional<int32_t> StepForward();
    std::optional<int32_t> StepBack();
    // A step of continuous playback: only while Playing and not Paused, as
    // tested under the lock, so a step handed over before Stop writes
    // nothing after it.
    void PlaybackStep(bool forward);

    // Ends playback and writes byte 0; a refused port access escapes.
    void Stop();
    void PrevCycle();
    void NextCycle();

    mutable std::recursive_mutex Lock;
    std::atomic<bool> Playing{false};
    std::atomic<bool> Paused{false};
    std::atomic<bool> PlayForward{false};
    // Settings the UI thread publishes for the worker.
    std::atomic<int32_t> NBytes{1};        // the cycle length
    std::atomic<int32_t> StepUs{1000};     // the delay after each byte
    std::atomic<bool> Synchronize{false};  // the worker hands its steps to the UI thread
    PlaybackCursor Cursor;                 // under Lock
    // Called, on the thread that played, when the port's device went away
    // during a step; the playback has ended by then.
    std::function<void(const std::string& error)> DeviceGone;

private:
    // With the lock held.
    std::optional<int32_t> Step(bool forward);
    void PlayCurrent();

    const ByteSequence& sequence_;
    ByteWriter& writer_;
};
