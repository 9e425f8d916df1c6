#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "ftdi/ChipStream.h"
#include "output/ByteWriter.h"
#include "playback/Cursor.h"
#include "playback/StepSelection.h"
#include "sequence/ByteSequence.h"

// Steps the cursor through the sequence and writes each byte. Steps run on
// the UI thread or on a worker; the sequence's lock, held here, makes each
// one (admission, cursor move, byte fetch and the whole port sequence) a
// single unit, and it is held as well for Stop and every cursor move.
// When a pulse's byte went out, on the steady clock and on the wall clock,
// and how long it stood before the byte after it, as measured.
struct PulseTimes {
    int64_t steadyNs = 0;
    int64_t wallNs = 0;
    int64_t heldNs = 0;
};

class Player {
public:
    Player(const ByteSequence& sequence, ByteWriter& writer);

    // A step by the step buttons.
    StepSelection StepForward();
    StepSelection StepBack();
    // A step of continuous playback in the direction of the last play
    // command: only while Playing and not Paused, as tested under the lock,
    // so a step handed over before Stop writes nothing after it.
    void PlaybackStep();

    // The flags of continuous playback. Every change wakes a worker that
    // waits for something to play.
    bool IsPlaying() const { return playing_; }
    bool IsPaused() const { return paused_; }
    bool Running() const { return playing_ && !paused_; }
    // The play commands: the direction, then Playing set and Paused cleared.
    void PlayForward();
    void PlayBackward();
    void TogglePause();
    // Paused cleared, as a worker does when it starts.
    void Resume();
    // Playing cleared without Stop's byte: the window is going away.
    void EndPlaying();
    // Ends playback and writes byte 0; a refused port access escapes.
    void Stop();

    void PrevCycle();
    void NextCycle();
    // The direction of the last play command.
    bool Forward() const { return forward_; }

    // Continuous playback by a chip's own clock (StreamedPlay): the chip's
    // rate set to `baud` bytes a second and the chip kept, so that Stop purges
    // what it holds before byte 0. False, the play ended as a step's failure
    // ends it, where the chip refused or left.
    bool StartStream(ChipStream& chip, int baud);
    // The next steps, `count` at most, written to the chip in one transfer
    // with the lock held, so that Stop's purge and byte 0 come wholly before
    // or after them. Gives the steps written: none once the play ended or
    // paused, or a play of fixed length has no step left (StreamDone).
    int32_t StreamSteps(int32_t count);
    bool StreamDone() const;

    // A trigger's pulse: `value` written as a step writes it, held
    // `holdUs` by the busy-wait (ending early once `abandon` is set), then
    // `then`. Each write takes the sequence's lock as a step does; the hold
    // does not, so that an edit meanwhile waits for no pulse. A refused port
    // access escapes.
    PulseTimes Pulse(uint8_t value, uint32_t holdUs, uint8_t then,
                     const std::atomic<bool>* abandon);
    // A new sequence starts from its first cycle; the offset stays. With the
    // sequence's lock held, so that the load and this are one unit to a step.
    void RestartCycles(const ByteSequence::Held& held);
    PlaybackCursor Cursor() const;

    // A count of the changes above and of Wake(). A thread that took it
    // before testing the flags sleeps in WaitForChange() only while nothing
    // has changed since, so no change slips in between. Read without the
    // lock, as a worker does once a byte: only the sleep needs it.
    uint32_t Changes() const { return changes_.load(std::memory_order_acquire); }
    void WaitForChange(uint32_t seen) const;
    // As WaitForChange, for `ns` at most.
    void WaitForChangeFor(uint32_t seen, int64_t ns) const;
    void Wake();

    // Settings the UI thread publishes for the worker.
    void SetCycleLength(int32_t bytes) { cycleLength_ = bytes; }
    int32_t CycleLength() const { return cycleLength_; }
    void SetStepUs(int32_t us) { stepUs_ = us; }
    void SetSynchronized(bool handedOver) { synchronized_ = handedOver; }
    // The delay after each byte.
    int32_t StepUs() const { return stepUs_; }
    // The worker hands its steps to the UI thread.
    bool Synchronized() const { return synchronized_; }

    // Continuous playback plays `steps` more steps and then ends by itself:
    // the step that would come next, after the last one's delay, clears
    // Playing instead and runs `ended` on the thread that plays, the lock
    // held. For a play of a fixed length; set before any worker starts.
    void EndPlayingAfter(uint64_t steps, std::function<void()> ended);

    // Called, on the thread that played, when the port's device went away
    // during a step; the playback has ended by then. Set before any worker
    // starts.
    void WhenDeviceGone(std::function<void(const std::string& error)> report);

private:
    void Play(bool forward);
    void SetPlaying(bool playing);
    void SetPaused(bool paused);
    StepSelection Step(const ByteSequence::Held& held, bool forward);
    // The cursor's move and the byte it comes to; false, with neither, on an
    // empty sequence.
    bool Advance(const ByteSequence::Held& held, bool forward);
    void PlayCurrent();
    // A failed access during playback: the play ends where the device went.
    void Failed(const std::string& error);

    const ByteSequence& sequence_;
    ByteWriter& writer_;
    std::atomic<bool> playing_{false};
    std::atomic<bool> paused_{false};
    std::atomic<bool> forward_{false};
    std::atomic<int32_t> cycleLength_{1};
    std::atomic<int32_t> stepUs_{1000};
    std::atomic<bool> synchronized_{false};
    PlaybackCursor cursor_;  // under the sequence's lock
    std::function<void(const std::string& error)> deviceGone_;
    std::optional<uint64_t> stepsLeft_;  // under the sequence's lock
    std::function<void()> stepsEnded_;
    ChipStream* streaming_ = nullptr;  // under the sequence's lock
    std::vector<uint8_t> streamed_;    // under the sequence's lock
    uint8_t streamedLast_ = 0;         // under the sequence's lock
    mutable std::mutex changeMutex_;
    mutable std::condition_variable changed_;
    // Counted up under changeMutex_, so that a sleeper testing it there
    // misses no change.
    std::atomic<uint32_t> changes_{0};
};
