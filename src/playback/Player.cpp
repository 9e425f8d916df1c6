#include "playback/Player.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "port/SpinLoop.h"
#include "port/Timing.h"

Player::Player(const ByteSequence& sequence, ByteWriter& writer)
    : sequence_(sequence), writer_(writer) {}

StepSelection Player::StepForward() {
    return Step(sequence_.Hold(), true);
}

StepSelection Player::StepBack() {
    return Step(sequence_.Hold(), false);
}

void Player::PlaybackStep() {
    const ByteSequence::Held held = sequence_.Hold();
    if (!Running()) return;
    if (stepsLeft_ == 0u) {
        SetPlaying(false);
        stepsEnded_();
        return;
    }
    // Continuous playback leaves the selection to the window's timer.
    Advance(held, forward_);
    if (stepsLeft_) --*stepsLeft_;
}

StepSelection Player::Step(const ByteSequence::Held& held, bool forward) {
    if (!Advance(held, forward)) return StepSelection::Keep();
    return StepSelection::AfterPlaying(cursor_.Position(), sequence_, Running());
}

bool Player::Advance(const ByteSequence::Held&, bool forward) {
    if (sequence_.ByteCount() == 0) return false;
    if (forward)
        cursor_.Forward(cycleLength_);
    else
        cursor_.Back(cycleLength_);
    PlayCurrent();
    return true;
}

// A position outside the sequence plays nothing: a stale byte past its end
// must never reach the device.
void Player::PlayCurrent() {
    const int32_t position = cursor_.Position();
    if (!sequence_.Contains(position)) return;
    try {
        writer_.WriteByte(sequence_.At(position));
    } catch (const PortGone& error) {
        Failed(error.what());
    } catch (const std::exception&) {
        // A refused write costs the byte, not the playback.
    }
}

// Every further byte would fail the same way: the playback ends, and the
// user hears of it once.
void Player::Failed(const std::string& error) {
    SetPlaying(false);
    if (deviceGone_) deviceGone_(error);
}

bool Player::StartStream(ChipStream& chip, int baud) {
    const ByteSequence::Held held = sequence_.Hold();
    if (!Running()) return false;
    streaming_ = &chip;
    try {
        chip.SetBaudRate(baud);
        return true;
    } catch (const PortError& error) {
        // A chip that takes no rate or no bytes plays nothing more.
        Failed(error.what());
    }
    return false;
}

int32_t Player::StreamSteps(int32_t count) {
    const ByteSequence::Held held = sequence_.Hold();
    streamed_.clear();
    while (int32_t(streamed_.size()) < count && Running() && stepsLeft_ != 0u &&
           sequence_.ByteCount() > 0) {
        if (forward_)
            cursor_.Forward(cycleLength_);
        else
            cursor_.Back(cycleLength_);
        if (stepsLeft_) --*stepsLeft_;
        // A position outside the sequence sets nothing new: the pins hold
        // through its step, as they do when the host times the bytes.
        if (sequence_.Contains(cursor_.Position()))
            streamedLast_ = sequence_.At(cursor_.Position());
        streamed_.push_back(streamedLast_);
    }
    if (streamed_.empty() || !streaming_) return 0;
    try {
        streaming_->Write(streamed_.data(), int(streamed_.size()));
    } catch (const PortError& error) {
        Failed(error.what());
        return 0;
    }
    writer_.SentCount += uint32_t(streamed_.size());
    return int32_t(streamed_.size());
}

bool Player::StreamDone() const {
    const ByteSequence::Held held = sequence_.Hold();
    return stepsLeft_ == 0u;
}

void Player::PlayForward() {
    Play(true);
}

void Player::PlayBackward() {
    Play(false);
}

void Player::Play(bool forward) {
    forward_ = forward;
    playing_ = true;
    paused_ = false;
    Wake();
}

void Player::TogglePause() {
    SetPaused(!paused_);
}

void Player::Resume() {
    SetPaused(false);
}

void Player::EndPlaying() {
    SetPlaying(false);
}

void Player::SetPlaying(bool playing) {
    playing_ = playing;
    Wake();
}

void Player::SetPaused(bool paused) {
    paused_ = paused;
    Wake();
}

void Player::Stop() {
    const ByteSequence::Held held = sequence_.Hold();
    SetPlaying(false);
    // The chip would set every byte it holds before the 0.
    if (ChipStream* chip = std::exchange(streaming_, nullptr)) chip->Purge();
    writer_.WriteByte(0);
}

void Player::WaitForChange(uint32_t seen) const {
    std::unique_lock lock(changeMutex_);
    while (changes_.load(std::memory_order_relaxed) == seen) changed_.wait(lock);
}

void Player::WaitForChangeFor(uint32_t seen, int64_t ns) const {
    std::unique_lock lock(changeMutex_);
    changed_.wait_for(lock, std::chrono::nanoseconds(std::max<int64_t>(ns, 0)),
                      [&] { return changes_.load(std::memory_order_relaxed) != seen; });
}

void Player::Wake() {
    {
        std::lock_guard lock(changeMutex_);
        changes_.fetch_add(1, std::memory_order_release);
    }
    changed_.notify_all();
}

void Player::PrevCycle() {
    const ByteSequence::Held held = sequence_.Hold();
    cursor_.PrevCycle(cycleLength_, sequence_.ByteCount());
}

void Player::NextCycle() {
    const ByteSequence::Held held = sequence_.Hold();
    cursor_.NextCycle(cycleLength_, sequence_.ByteCount());
}

void Player::RestartCycles(const ByteSequence::Held&) {
    cursor_.CycleStart = 0;
}

PlaybackCursor Player::Cursor() const {
    const ByteSequence::Held held = sequence_.Hold();
    return cursor_;
}

void Player::EndPlayingAfter(uint64_t steps, std::function<void()> ended) {
    const ByteSequence::Held held = sequence_.Hold();
    stepsLeft_ = steps;
    stepsEnded_ = std::move(ended);
}

void Player::WhenDeviceGone(std::function<void(const std::string& error)> report) {
    deviceGone_ = std::move(report);
}

PulseTimes Player::Pulse(uint8_t value, uint32_t holdUs, uint8_t then,
                         const std::atomic<bool>* abandon) {
    PulseTimes times;
    {
        const ByteSequence::Held held = sequence_.Hold();
        writer_.WriteByte(value);
        times.steadyNs = SteadyClockNs();
        times.wallNs = WallClockNs();
    }
    DelayUs(holdUs, writer_.LoopsPerUs, abandon);
    const ByteSequence::Held held = sequence_.Hold();
    times.heldNs = SteadyClockNs() - times.steadyNs;
    writer_.WriteByte(then);
    return times;
}
