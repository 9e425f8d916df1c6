#include "traffic/TrafficHistory.h"

#include "util/WrappingMul.h"

void TrafficHistory::Clear() {
    TrafficHist.fill(0);
}

void TrafficHistory::SwitchOn(uint32_t sentCount) {
    MaxDelta = 0;
    LastSentCount = int32_t(sentCount);
}

void TrafficHistory::Sample(uint32_t sentCount) {
    int32_t max = 0;
    for (int k = 1; k < kEntries; ++k) {
        TrafficHist[k - 1] = TrafficHist[k];
        if (TrafficHist[k] > max) max = TrafficHist[k];
    }
    // The counter wraps at 2^32; the difference stays right across the wrap.
    const int32_t delta = int32_t(sentCount - uint32_t(LastSentCount));
    TrafficHist[kEntries - 1] = delta;
    if (delta > max) max = delta;
    MaxDelta = max;
    LastSentCount = int32_t(sentCount);
}

int32_t TrafficHistory::CurrentRate() const {
    return WrappingMul(RateFactor(), TrafficHist[kEntries - 1]);
}

int32_t TrafficHistory::MaxRate() const {
    return WrappingMul(RateFactor(), MaxDelta);
}
