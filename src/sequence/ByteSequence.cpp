#include "sequence/ByteSequence.h"

#include <algorithm>

void ByteSequence::RemoveAt(int32_t index) {
    std::copy(byteBuf_.begin() + index + 1, byteBuf_.begin() + byteCount_,
              byteBuf_.begin() + index);
    --byteCount_;
}
