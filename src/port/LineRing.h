#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

// A value written to the data lines and when, in nanoseconds on the clock of
// what watched the write (PortTap::LineClock).
struct LineRecord {
    int64_t time;
    uint8_t value;

    bool operator==(const LineRecord&) const = default;
};

// The newest data-line records, written by the thread that writes a byte and
// read by the UI thread without either waiting for the other. One writer at a
// time: the byte writer's callers never overlap. A reader that falls behind
// by more than the capacity loses the oldest records, never reads a torn one.
class LineRing {
public:
    // Some four seconds of a byte per microsecond, the most the byte writer
    // reaches, in 32 MiB.
    static constexpr uint64_t kCapacity = uint64_t(1) << 22;
    // Times are kept in 56 bits: over two years of the watcher's life.
    static constexpr int64_t kMaxTime = (int64_t(1) << 56) - 1;

    LineRing();

    void Push(LineRecord record);
    // How many records were ever pushed.
    uint64_t End() const { return published_.load(std::memory_order_acquire); }
    // Appends the records from number `next` on that the ring still holds,
    // oldest first, and moves `next` past the last one pushed.
    void CopySince(uint64_t& next, std::vector<LineRecord>& records) const;

private:
    std::unique_ptr<std::atomic<uint64_t>[]> slots_;
    // A slot is claimed before it is overwritten and published after, so
    // that a reader can tell which of the records it copied stayed whole.
    std::atomic<uint64_t> claimed_{0};
    std::atomic<uint64_t> published_{0};
};
