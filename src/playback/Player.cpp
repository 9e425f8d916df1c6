#include "playback/Player.h"

Player::Player(const ByteSequence& sequence, ByteWriter& writer)
    : sequence_(sequence), writer_(writer) {}

std::optional<int32_t> Player::StepForward() {
    return Step(true);
}

std::optional<int32_t> Player::StepBack() {
    return Step(false);
}

void Player::PlaybackStep(bool forward) {
    std::lock_guard lock(Lock);
    if (Running()) Step(forward);
}

std::optional<int32_t> Player::Step(bool forward) {
    std::lock_guard lock(Lock);
    if (sequence_.ByteCount() == 0) return std::nullopt;
    if (forward)
        Cursor.Forward(NBytes);
    else
        Cursor.Back(NBytes);
    PlayCurrent();
    if (Running()) return std::nullopt;
    const int32_t position = Cursor.Position();
    return sequence_.Contains(position) ? position : -1;
}

// A position outside the sequence plays nothing: a stale byte past its end
// must never reach the device.
void Player::PlayCurrent() {
    const int32_t position = Cursor.Position();
    if (!sequence_.Contains(position)) return;
    try {
        writer_.WriteByte(sequence_.At(position));
    } catch (const PortGone& error) {
        // Every further byte would fail the same way: the playback ends, and
        // the user hears of it once.
        SetPlaying(false);
        if (DeviceGone) DeviceGone(error.what());
    } catch (const std::exception&) {
        // A refused write costs the byte, not the playback.
    }
}

void Player::Play(bool forward) {
    PlayForward = forward;
    playing_ = true;
    paused_ = false;
    Wake();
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
    std::lock_guard lock(Lock);
    SetPlaying(false);
    writer_.WriteByte(0);
}

uint32_t Player::Changes() const {
    std::lock_guard lock(changeMutex_);
    return changes_;
}

void Player::WaitForChange(uint32_t seen) const {
    std::unique_lock lock(changeMutex_);
    while (changes_ == seen) changed_.wait(lock);
}

void Player::Wake() {
    {
        std::lock_guard lock(changeMutex_);
        ++changes_;
    }
    changed_.notify_all();
}

void Player::PrevCycle() {
    std::lock_guard lock(Lock);
    Cursor.PrevCycle(NBytes, sequence_.ByteCount());
}

void Player::NextCycle() {
    std::lock_guard lock(Lock);
    Cursor.NextCycle(NBytes, sequence_.ByteCount());
}
