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
    if (Playing && !Paused) Step(forward);
}

std::optional<int32_t> Player::Step(bool forward) {
    std::lock_guard lock(Lock);
    if (sequence_.ByteCount() == 0) return std::nullopt;
    if (forward)
        Cursor.Forward(NBytes);
    else
        Cursor.Back(NBytes);
    PlayCurrent();
    if (Playing && !Paused) return std::nullopt;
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
        Playing = false;
        if (DeviceGone) DeviceGone(error.what());
    } catch (const std::exception&) {
        // A refused write costs the byte, not the playback.
    }
}

void Player::Stop() {
    std::lock_guard lock(Lock);
    Playing = false;
    writer_.WriteByte(0);
}

void Player::PrevCycle() {
    std::lock_guard lock(Lock);
    Cursor.PrevCycle(NBytes, sequence_.ByteCount());
}

void Player::NextCycle() {
    std::lock_guard lock(Lock);
    Cursor.NextCycle(NBytes, sequence_.ByteCount());
}
