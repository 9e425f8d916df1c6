#include "sequence/ByteSequence.h"

#include <algorithm>

void ByteSequence::RemoveAt(int32_t index) {
    std::copy(byteBuf_.begin() + index + 1, byteBuf_.begin() + byteCount_,
              byteBuf_.begin() + index);
    --byteCount_;
}

void ByteSequence::Append(std::span<const uint8_t> values) {
    std::copy(values.begin(), values.end(), byteBuf_.begin() + byteCount_);
    byteCount_ += int32_t(values.size());
}
