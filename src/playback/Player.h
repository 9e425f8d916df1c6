#pragma once

#include <atomic>
#include <condition_variable>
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

    // The flags of continuous playback. Every change wakes a worker that
    // waits for something to play.
    bool IsPlaying() const { return playing_; }
    bool IsPaused() const { return paused_; }
    bool Running() const { return playing_ && !paused_; }
    // A play command: the direction, then Playing set and Paused cleared.
    void Play(bool forward);
    void SetPlaying(bool playing);
    void SetPaused(bool paused);
    // Ends playback and writes byte 0; a refused port access escapes.
    void Stop();

    // A count of the changes above and of Wake(). A thread that took it
    // before testing the flags sleeps in WaitForChange() only while nothing
    // has changed since, so no change slips in between.
    uint32_t Changes() const;
    void WaitForChange(uint32_t seen) const;
    void Wake();

    void PrevCycle();
    void NextCycle();

    mutable std::recursive_mutex Lock;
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

    std::atomic<bool> playing_{false};
    std::atomic<bool> paused_{false};
    mutable std::mutex changeMutex_;
    mutable std::condition_variable changed_;
    uint32_t changes_ = 0;  // under changeMutex_
    const ByteSequence& sequence_;
    ByteWriter& writer_;
};
