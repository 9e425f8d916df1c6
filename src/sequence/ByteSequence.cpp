#include "sequence/ByteSequence.h"

#include <algorithm>

void ByteSequence::Append(std::span<const uint8_t> values) {
    const Held held = Hold();
    std::copy(values.begin(), values.end(), byteBuf_.begin() + byteCount_);
    byteCount_ += int32_t(values.size());
}

void ByteSequence::Replace(int32_t at, int32_t removeCount, std::span<const uint8_t> insert) {
    const Held held = Hold();
    const auto first = byteBuf_.begin() + at;
    const auto tail = first + removeCount;
    const auto end = byteBuf_.begin() + byteCount_;
    const int32_t grown = int32_t(insert.size()) - removeCount;
    if (grown > 0)
        std::copy_backward(tail, end, end + grown);
    else if (grown < 0)
        std::copy(tail, end, tail + grown);
    std::copy(insert.begin(), insert.end(), first);
    byteCount_ += grown;
}
