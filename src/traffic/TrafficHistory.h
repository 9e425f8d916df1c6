#pragma once

#include <array>
#include <cstdint>

// The traffic meter's record of bytes written per sample interval. Used from
// the UI thread only; the byte writer's counter is read by the caller and
// passed in, once per sample.
class TrafficHistory {
public:
    static constexpr int kEntries = 100;
    static constexpr int kPeriodMs = 300;

    // 3, not 3.33: the labels scale a sample to bytes per second by this
    // integer factor.
    static constexpr int32_t RateFactor() { return 1000 / kPeriodMs; }

    void Clear();
    // Bytes written while the meter was off are never counted, and the
    // history stays as it was.
    void SwitchOn(uint32_t sentCount);
    void Sample(uint32_t sentCount);

    int32_t CurrentRate() const;
    int32_t MaxRate() const;

    // Entry 0 is the oldest, the last entry the newest.
    std::array<int32_t, kEntries> TrafficHist{};
    int32_t LastSentCount = 0;
    // The largest entry, or 0 if none is larger; 0 right after SwitchOn.
    int32_t MaxDelta = 0;
};
