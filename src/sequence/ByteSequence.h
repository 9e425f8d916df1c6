#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <span>

// The bytes the user plays: ByteBuf[0 .. ByteCount-1]. Slots past the end
// keep what they last held.
//
// Its lock is the playback lock: every edit takes it, and the player holds it
// for each step, so a step never sees a byte counted before it is stored or a
// deletion half moved; it holds it too for Stop and the cursor moves. It is
// recursive because showing an item's bits stores them box by box, one edit
// per box, inside one held scope.
class ByteSequence {
public:
    static constexpr int32_t kCapacity = 100001;
    using Held = std::unique_lock<std::recursive_mutex>;

    int32_t ByteCount() const { return byteCount_; }
    bool Full() const { return byteCount_ == kCapacity; }
    bool Contains(int32_t index) const { return index >= 0 && index < byteCount_; }
    uint8_t At(int32_t index) const { return byteBuf_[size_t(index)]; }
    std::span<const uint8_t> Bytes() const { return {byteBuf_.data(), size_t(byteCount_)}; }

    // No step runs and no other thread edits while the scope is held.
    [[nodiscard]] Held Hold() const { return Held(lock_); }

    // The caller checks there is room for all of them.
    void Append(std::span<const uint8_t> values);
    // Puts `insert` in place of `removeCount` bytes at `at`, as one edit: the
    // caller checks the bytes removed are there and the result fits.
    void Replace(int32_t at, int32_t removeCount, std::span<const uint8_t> insert);

private:
    std::array<uint8_t, kCapacity> byteBuf_{};
    int32_t byteCount_ = 0;
    mutable std::recursive_mutex lock_;
};
