#pragma once

#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <span>

// The bytes the user plays, in one buffer of their own that a Load takes
// over whole: the bytes read from a file become the sequence, and the ones
// they replace go to the history, neither copied.
//
// Its lock is the playback lock: every edit takes it, and the player holds it
// for each step, so a step never sees a byte counted before it is stored or a
// deletion half moved; it holds it too for Stop and the cursor moves. A plain
// mutex: no path that holds it takes it again, and the edits ask for the held
// lock to prove it.
class ByteSequence {
public:
    static constexpr int32_t kCapacity = 100001;
    using Held = std::unique_lock<std::mutex>;

    int32_t ByteCount() const { return int32_t(bytes_.size()); }
    bool Full() const { return ByteCount() == kCapacity; }
    bool Contains(int32_t index) const { return index >= 0 && index < ByteCount(); }
    uint8_t At(int32_t index) const { return uint8_t(bytes_[index]); }
    std::span<const uint8_t> Bytes() const {
        return {reinterpret_cast<const uint8_t*>(bytes_.constData()), size_t(bytes_.size())};
    }

    // No step runs and no other thread edits while the scope is held.
    [[nodiscard]] Held Hold() const { return Held(lock_); }

    // Takes the lock. The caller checks there is room for all of them.
    void Append(std::span<const uint8_t> values);
    // The edits below are made with the lock held, as `held` proves.
    //
    // Puts `insert` in place of `removeCount` bytes at `at`, as one edit: the
    // caller checks the bytes removed are there and the result fits.
    void Replace(const Held& held, int32_t at, int32_t removeCount,
                 std::span<const uint8_t> insert);
    // Puts `bytes` in place of the whole sequence and gives back the bytes it
    // held: the caller checks they fit.
    [[nodiscard]] QByteArray Exchange(const Held& held, QByteArray bytes);

private:
    QByteArray bytes_;
    mutable std::mutex lock_;
};
