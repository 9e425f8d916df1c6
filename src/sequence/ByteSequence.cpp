#include "sequence/ByteSequence.h"

#include <algorithm>

void ByteSequence::Append(uint8_t value) {
    const Held held = Hold();
    byteBuf_[size_t(byteCount_++)] = value;
}

void ByteSequence::Append(std::span<const uint8_t> values) {
    const Held held = Hold();
    std::copy(values.begin(), values.end(), byteBuf_.begin() + byteCount_);
    byteCount_ += int32_t(values.size());
}

void ByteSequence::Set(int32_t index, uint8_t value) {
    const Held held = Hold();
    byteBuf_[size_t(index)] = value;
}

void ByteSequence::RemoveAt(int32_t index) {
    const Held held = Hold();
    std::copy(byteBuf_.begin() + index + 1, byteBuf_.begin() + byteCount_,
              byteBuf_.begin() + index);
    --byteCount_;
}

void ByteSequence::Clear() {
    const Held held = Hold();
    byteCount_ = 0;
}
