#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "port/LineRing.h"

// The data-line records of the last `span` nanoseconds, copied from the
// port tap's ring on the UI thread, for the strip chart.
class LineTrace {
public:
    explicit LineTrace(int64_t span) : span_(span) {}

    int64_t Span() const { return span_; }
    // Starts afresh from the lines' level at `start`, taking only the
    // records pushed from ring number `next` on.
    void Restart(LineRecord start, uint64_t next);
    // Copies what the ring gained, and lets go of what left the span that
    // ends at `now`, keeping the one record that gives the level at its start.
    void Update(const LineRing& ring, int64_t now);
    // Oldest first.
    std::span<const LineRecord> Records() const;

private:
    int64_t span_;
    uint64_t next_ = 0;
    std::vector<LineRecord> records_;
    // Records before this one are gone; the vector is compacted now and then
    // rather than at every update.
    size_t first_ = 0;
};
