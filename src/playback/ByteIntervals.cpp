#include "playback/ByteIntervals.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace {

constexpr int64_t kLateFloorNs = 50'000;
constexpr int64_t kLateShareDivisor = 10;

}  // namespace

int64_t WholeMicroseconds(int64_t ns) {
    return (ns + 500) / 1000;
}

ByteIntervals::ByteIntervals(std::function<int64_t()> steadyNs) : steadyNs_(std::move(steadyNs)) {}

void ByteIntervals::ByteWritten() {
    const int64_t now = steadyNs_();
    const int64_t last = lastNs_.exchange(now, std::memory_order_relaxed);
    if (last != kNone) Record(std::max<int64_t>(now - last, 0));
}

void ByteIntervals::Played(int64_t ns, uint64_t count) {
    if (count == 0) return;
    Record(std::max<int64_t>(ns, 0));
    counts_[Bucket(std::max<int64_t>(ns, 0))].fetch_add(count - 1, std::memory_order_release);
}

void ByteIntervals::Restart() {
    lastNs_.store(kNone, std::memory_order_relaxed);
}

void ByteIntervals::Reset() {
    Restart();
    for (std::atomic<uint64_t>& count : counts_) count.store(0, std::memory_order_relaxed);
    maxNs_.store(0, std::memory_order_relaxed);
}

size_t ByteIntervals::Bucket(int64_t ns) {
    const auto value = uint64_t(std::min(ns, kLongestNs));
    const int shift = std::max(int(std::bit_width(value)) - 1 - kSubBits, 0);
    return (size_t(shift) << kSubBits) + size_t(value >> shift);
}

int64_t ByteIntervals::BucketValue(size_t bucket) {
    const int shift = std::max(int(bucket >> kSubBits) - 1, 0);
    const auto lowest = int64_t(bucket - (size_t(shift) << kSubBits)) << shift;
    return lowest + (int64_t{1} << shift) / 2;
}

// The maximum first: a reading that sees the count sees the maximum too.
void ByteIntervals::Record(int64_t ns) {
    int64_t longest = maxNs_.load(std::memory_order_relaxed);
    while (ns > longest && !maxNs_.compare_exchange_weak(longest, ns, std::memory_order_relaxed)) {
    }
    counts_[Bucket(ns)].fetch_add(1, std::memory_order_release);
}

int64_t ByteIntervals::Percentile(const std::vector<uint64_t>& counts, uint64_t total,
                                  double share) {
    const auto rank = std::max<uint64_t>(uint64_t(std::ceil(double(total) * share)), 1);
    uint64_t seen = 0;
    for (size_t bucket = 0; bucket < kBuckets; ++bucket) {
        seen += counts[bucket];
        if (seen >= rank) return BucketValue(bucket);
    }
    return 0;
}

IntervalFigures ByteIntervals::Figures() const {
    std::vector<uint64_t> counts(kBuckets);
    uint64_t total = 0;
    for (size_t bucket = 0; bucket < kBuckets; ++bucket) {
        counts[bucket] = counts_[bucket].load(std::memory_order_acquire);
        total += counts[bucket];
    }
    IntervalFigures figures;
    if (total == 0) return figures;
    figures.intervals = total;
    // Read after the counts, so it is never below a value they hold.
    figures.maxNs = maxNs_.load(std::memory_order_relaxed);
    // A bucket's middle may lie above the longest interval in it.
    figures.medianNs = std::min(Percentile(counts, total, 0.5), figures.maxNs);
    figures.p99Ns = std::min(Percentile(counts, total, 0.99), figures.maxNs);
    const int64_t lateAfter =
        figures.medianNs + std::max(kLateFloorNs, figures.medianNs / kLateShareDivisor);
    for (size_t bucket = 0; bucket < kBuckets; ++bucket)
        if (BucketValue(bucket) > lateAfter) figures.late += counts[bucket];
    return figures;
}
