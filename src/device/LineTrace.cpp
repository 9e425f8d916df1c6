#include "device/LineTrace.h"

#include <algorithm>

void LineTrace::Restart(LineRecord start, uint64_t next) {
    records_.assign(1, start);
    first_ = 0;
    next_ = next;
}

void LineTrace::Update(const LineRing& ring, int64_t now) {
    ring.CopySince(next_, records_);
    const auto begin = records_.begin() + ptrdiff_t(first_);
    const auto inSpan = std::partition_point(
        begin, records_.end(), [&](const LineRecord& r) { return r.time <= now - span_; });
    if (inSpan != begin) first_ = size_t(inSpan - records_.begin()) - 1;
    if (first_ > records_.size() / 2) {
        records_.erase(records_.begin(), records_.begin() + ptrdiff_t(first_));
        first_ = 0;
    }
}

std::span<const LineRecord> LineTrace::Records() const {
    return std::span(records_).subspan(first_);
}
