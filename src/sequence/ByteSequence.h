#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

// The bytes the user plays: ByteBuf[0 .. ByteCount-1]. Slots past the end
// keep what they last held. Playback on a worker reads it under the playback
// lock, which every edit holds.
class ByteSequence {
public:
    static constexpr int32_t kCapacity = 100001;

    int32_t ByteCount() const { return byteCount_; }
    bool Full() const { return byteCount_ == kCapacity; }
    bool Contains(int32_t index) const { return index >= 0 && index < byteCount_; }
    uint8_t At(int32_t index) const { return byteBuf_[size_t(index)]; }
    std::span<const uint8_t> Bytes() const { return {byteBuf_.data(), size_t(byteCount_)}; }

    // The caller checks Full() first.
    void Append(uint8_t value) { byteBuf_[size_t(byteCount_++)] = value; }
    // The caller checks there is room for all of them.
    void Append(std::span<const uint8_t> values);
    void Set(int32_t index, uint8_t value) { byteBuf_[size_t(index)] = value; }
    void RemoveAt(int32_t index);
    void Clear() { byteCount_ = 0; }

private:
    std::array<uint8_t, kCapacity> byteBuf_{};
    int32_t byteCount_ = 0;
};
