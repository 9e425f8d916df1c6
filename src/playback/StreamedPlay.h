#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>

#include "ftdi/ChipStream.h"
#include "ftdi/FtdiRate.h"
#include "playback/ByteIntervals.h"
#include "playback/Player.h"

// The host's own figures of a play that a chip times: how far ahead of the
// chip it kept the chip's buffer, and the underruns, each a late byte where
// the chip had set every byte it held before the next came.
struct StreamFigures {
    uint64_t bytes = 0;
    // The least the chip held when the host came to fill it again; -1
    // before the second fill.
    int64_t leastAheadNs = -1;
    uint64_t underruns = 0;
    // The chip's interval between bytes, exactly; 0 while the host times them.
    double intervalNs = 0;
};

// Read by any thread while the worker plays, each an atomic of its own.
class StreamCounters {
public:
    void Reset();
    void Begin(double intervalNs);
    void Wrote(uint64_t bytes) { bytes_ += bytes; }
    void Ahead(int64_t ns);
    void Underrun() { ++underruns_; }
    StreamFigures Figures() const;

private:
    std::atomic<uint64_t> bytes_{0};
    std::atomic<int64_t> leastAheadNs_{-1};
    std::atomic<uint64_t> underruns_{0};
    std::atomic<double> intervalNs_{0};
};

// Continuous playback streamed to a chip that sets its pins from its buffer
// at its own clock's rate, the rate set from Step: the interval between
// bytes is the chip's crystal's, not a busy-wait's. The host keeps the
// chip's buffer filled ahead by the bytes of kAheadNs (no more than the
// buffer holds), refilling it when half of that is left: so the cursor,
// which is the last byte handed to the chip, leads the byte on the pins by
// at most that depth, and Stop and Pause are seen within half of it.
// Pause stops the streaming: what the chip holds still plays out, then
// the pins hold. The host's clock tells the chip's progress from the rate.
class StreamedPlay {
public:
    static constexpr int64_t kAheadNs = 20'000'000;

    // The rate of a play to `chip` at `stepUs`; none where the host times it.
    static std::optional<FtdiRate> RateFor(const ChipStream& chip, int32_t stepUs);
    // The bytes kept ahead at `rate` on `chip`.
    static int64_t AheadBytes(const std::string& chip, const FtdiRate& rate);

    StreamedPlay(Player& player, ChipStream& chip, ByteIntervals& intervals,
                 StreamCounters& counters, std::function<int64_t()> steadyNs);

    // Plays at `rate` while the play runs at the Step it was set for and
    // `abandoned` is not set.
    void Run(const FtdiRate& rate, const std::atomic<bool>& abandoned);

private:
    Player& player_;
    ChipStream& chip_;
    ByteIntervals& intervals_;
    StreamCounters& counters_;
    const std::function<int64_t()> steadyNs_;
};
