#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <vector>

// The figures of the intervals between the bytes of a play. The median and
// the 99th percentile are those of a histogram, to within 0.1 % (exact below
// 1024 ns) and never above the maximum, which is exact.
struct IntervalFigures {
    uint64_t intervals = 0;
    int64_t medianNs = 0;
    int64_t p99Ns = 0;
    int64_t maxNs = 0;
    // Intervals longer than the median by more than 50 µs or 10 % of it,
    // whichever is more.
    uint64_t late = 0;
};

// Nanoseconds to the nearest microsecond, as the figures are shown.
int64_t WholeMicroseconds(int64_t ns);

// Running figures of the interval between bytes played continuously: the
// thread that plays reads the clock once per byte, after the byte's write
// and before its delay, and the interval is the time since the byte before.
// Another thread may read the figures meanwhile: every count is an atomic of
// its own, so the playing thread never waits, and a reading taken while it
// plays is as good as a moment earlier or later. Memory stays bounded: a
// histogram of 512 buckets to each power of two, from 1 ns to 68 s (112 KiB);
// longer intervals count as 68 s but for the maximum.
//
// Late bytes follow the running median: a reading counts every interval
// longer than the median of all those recorded so far by more than 50 µs or
// 10 % of that median, whichever is more.
class ByteIntervals {
public:
    explicit ByteIntervals(std::function<int64_t()> steadyNs);

    // A byte was written: the interval since the previous one is recorded,
    // unless a restart came in between.
    void ByteWritten();
    // `count` intervals of `ns` each, as a chip that times its bytes plays
    // them: recorded as they are, the clock not read.
    void Played(int64_t ns, uint64_t count);
    // The next byte starts no interval: playback paused or stopped, and the
    // time until it plays again is no interval between bytes.
    void Restart();
    // No figures, and a restart: a play command starts them anew.
    void Reset();

    IntervalFigures Figures() const;

private:
    static constexpr int kSubBits = 9;
    static constexpr int kLongestBits = 36;
    static constexpr int64_t kLongestNs = (int64_t{1} << kLongestBits) - 1;
    // Below 2^(kSubBits+1) one bucket to a value, then 2^kSubBits to each
    // power of two.
    static constexpr size_t kBuckets = size_t(kLongestBits - kSubBits + 1) << kSubBits;
    static constexpr int64_t kNone = -1;

    static size_t Bucket(int64_t ns);
    // The middle of a bucket's range.
    static int64_t BucketValue(size_t bucket);
    void Record(int64_t ns);
    // The smallest value of which at least `share` of the intervals are no
    // longer.
    static int64_t Percentile(const std::vector<uint64_t>& counts, uint64_t total, double share);

    const std::function<int64_t()> steadyNs_;
    std::atomic<int64_t> lastNs_{kNone};
    std::atomic<int64_t> maxNs_{0};
    std::array<std::atomic<uint64_t>, kBuckets> counts_{};
};
