#include "playback/Player.h"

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
    Step(held, forward_);
    if (stepsLeft_) --*stepsLeft_;
}

StepSelection Player::Step(const ByteSequence::Held&, bool forward) {
    if (sequence_.ByteCount() == 0) return StepSelection::Keep();
    if (forward)
        cursor_.Forward(cycleLength_);
    else
        cursor_.Back(cycleLength_);
    PlayCurrent();
    return StepSelection::AfterPlaying(cursor_.Position(), sequence_, Running());
}

// A position outside the sequence plays nothing: a stale byte past its end
// must never reach the device.
void Player::PlayCurrent() {
    const int32_t position = cursor_.Position();
    if (!sequence_.Contains(position)) return;
    try {
        writer_.WriteByte(sequence_.At(position));
    } catch (const PortGone& error) {
        // Every further byte would fail the same way: the playback ends, and
        // the user hears of it once.
        SetPlaying(false);
        if (deviceGone_) deviceGone_(error.what());
    } catch (const std::exception&) {
        // A refused write costs the byte, not the playback.
    }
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
    writer_.WriteByte(0);
}

void Player::WaitForChange(uint32_t seen) const {
    std::unique_lock lock(changeMutex_);
    while (changes_.load(std::memory_order_relaxed) == seen) changed_.wait(lock);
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
