#include "traffic/TrafficBars.h"

#include "util/WrappingMul.h"

namespace {

int32_t BarHeight(int32_t entry, int32_t maxDelta, int32_t areaHeight) {
    if (maxDelta <= 0) return 1;
    const int32_t scaled = WrappingMul(areaHeight - 2, entry) / maxDelta;
    // Only an entry above MaxDelta can reach the top of the range; it wraps
    // like the product instead of overflowing.
    return int32_t(int64_t(scaled) + 1);
}

}  // namespace

TrafficBarHeights BarHeightsFor(const TrafficHistory& history, int32_t areaHeight) {
    TrafficBarHeights heights;
    for (int i = 0; i < kTrafficBarCount; ++i) {
        heights[i] = BarHeight(history.TrafficHist[i], history.MaxDelta, areaHeight);
    }
    return heights;
}
