#include "sequence/ByteSequence.h"

#include <algorithm>
#include <utility>

void ByteSequence::Append(std::span<const uint8_t> values) {
    const Held held = Hold();
    bytes_.append(reinterpret_cast<const char*>(values.data()), qsizetype(values.size()));
}

void ByteSequence::Replace(const Held&, int32_t at, int32_t removeCount,
                           std::span<const uint8_t> insert) {
    bytes_.replace(at, removeCount,
                   QByteArrayView(reinterpret_cast<const char*>(insert.data()), insert.size()));
}

QByteArray ByteSequence::Exchange(const Held&, QByteArray bytes) {
    return std::exchange(bytes_, std::move(bytes));
}
