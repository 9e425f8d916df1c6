#include "playback/StreamedPlay.h"

#include <algorithm>
#include <cmath>

void StreamCounters::Reset() {
    bytes_ = 0;
    leastAheadNs_ = -1;
    underruns_ = 0;
    intervalNs_ = 0;
}

void StreamCounters::Begin(double intervalNs) {
    intervalNs_ = intervalNs;
}

void StreamCounters::Ahead(int64_t ns) {
    int64_t least = leastAheadNs_.load(std::memory_order_relaxed);
    while ((least < 0 || ns < least) &&
           !leastAheadNs_.compare_exchange_weak(least, ns, std::memory_order_relaxed)) {
    }
}

StreamFigures StreamCounters::Figures() const {
    return {bytes_, leastAheadNs_, underruns_, intervalNs_};
}

std::optional<FtdiRate> StreamedPlay::RateFor(const ChipStream& chip, int32_t stepUs) {
    return FtdiRateOf(chip.Chip(), chip.Channel(), stepUs);
}

int64_t StreamedPlay::AheadBytes(const std::string& chip, const FtdiRate& rate) {
    const auto bytes = int64_t(double(kAheadNs) / rate.IntervalNs());
    return std::clamp<int64_t>(bytes, 2, FtdiBufferOf(chip));
}

StreamedPlay::StreamedPlay(Player& player, ChipStream& chip, ByteIntervals& intervals,
                           StreamCounters& counters, std::function<int64_t()> steadyNs)
    : player_(player),
      chip_(chip),
      intervals_(intervals),
      counters_(counters),
      steadyNs_(std::move(steadyNs)) {}

void StreamedPlay::Run(const FtdiRate& rate, const std::atomic<bool>& abandoned) {
    const int32_t stepUs = player_.StepUs();
    if (!player_.StartStream(chip_, rate.baud)) return;
    const double intervalNs = rate.IntervalNs();
    const int64_t ahead = AheadBytes(chip_.Chip(), rate);
    counters_.Begin(intervalNs);
    // The chip began its bytes from `fromBytes` on at `fromNs`: it has set
    // one more each interval since, up to the last written.
    int64_t written = 0, fromBytes = 0, fromNs = 0;
    bool first = true;
    while (player_.Running() && player_.StepUs() == stepUs && !abandoned) {
        const uint32_t seen = player_.Changes();
        const int64_t now = steadyNs_();
        int64_t held = 0;
        if (!first) {
            const double due = double(now - fromNs) / intervalNs;
            held = written - std::min(written, fromBytes + int64_t(due));
            if (held == 0) {
                // The chip ran dry: the next byte is late by the time since
                // the last one's interval ended, and the chip starts again.
                counters_.Underrun();
                const double lastEnds = double(written - fromBytes) * intervalNs;
                intervals_.Played(int64_t(intervalNs + double(now - fromNs) - lastEnds), 1);
                fromBytes = written;
                fromNs = now;
            } else {
                counters_.Ahead(int64_t(double(held) * intervalNs));
            }
        }
        const int32_t steps = player_.StreamSteps(int32_t(ahead - held));
        if (steps == 0) {
            // A play of fixed length ends once the chip has set its last byte.
            if (player_.Running() && player_.StreamDone()) {
                player_.WaitForChangeFor(seen, int64_t(double(held) * intervalNs));
                player_.PlaybackStep();
            }
            break;
        }
        if (first) fromNs = steadyNs_();
        intervals_.Played(int64_t(std::llround(intervalNs)), uint64_t(steps - (first ? 1 : 0)));
        first = false;
        written += steps;
        counters_.Wrote(uint64_t(steps));
        // Until half of what is kept ahead is left.
        const int64_t refill = held + steps - ahead / 2;
        player_.WaitForChangeFor(seen, int64_t(double(refill) * intervalNs));
    }
}
