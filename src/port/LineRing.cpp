#include "port/LineRing.h"

#include <algorithm>

namespace {

uint64_t Pack(LineRecord record) {
    return uint64_t(record.time) << 8 | record.value;
}

LineRecord Unpack(uint64_t packed) {
    return {int64_t(packed >> 8), uint8_t(packed)};
}

}  // namespace

LineRing::LineRing() : slots_(new std::atomic<uint64_t>[kCapacity]) {}

void LineRing::Push(LineRecord record) {
    const uint64_t number = published_.load(std::memory_order_relaxed);
    claimed_.store(number + 1, std::memory_order_relaxed);
    // Released, so that a reader that sees the new slot also sees the claim.
    slots_[number % kCapacity].store(Pack(record), std::memory_order_release);
    published_.store(number + 1, std::memory_order_release);
}

void LineRing::CopySince(uint64_t& next, std::vector<LineRecord>& records) const {
    const uint64_t end = published_.load(std::memory_order_acquire);
    const uint64_t held = end > kCapacity ? end - kCapacity : 0;
    const uint64_t from = std::max(next, held);
    const size_t first = records.size();
    for (uint64_t number = from; number < end; ++number)
        records.push_back(Unpack(slots_[number % kCapacity].load(std::memory_order_acquire)));
    // The writer may have lapped the copy meanwhile: record n stayed whole
    // only if no record from n + capacity on was claimed.
    const uint64_t claimed = claimed_.load(std::memory_order_relaxed);
    const uint64_t whole = claimed > kCapacity ? claimed - kCapacity : 0;
    if (whole > from)
        records.erase(records.begin() + ptrdiff_t(first),
                      records.begin() + ptrdiff_t(first + std::min(whole, end) - from));
    next = end;
}
