#include "capture/CaptureBytes.h"

#include <algorithm>
#include <cmath>

namespace {

using Level = Capture::Level;

constexpr int kBitsInByte = 8;

class Sweep {
public:
    Sweep(const Capture& capture, const ByteChoice& choice, qsizetype capacity)
        : capture_(capture),
          choice_(choice),
          capacity_(capacity),
          levels_(size_t(capture.channels.size()), Level::Unknown) {}

    CaptureBytes Run() {
        switch (choice_.taken) {
            case ByteChoice::Taken::OnChange:
            case ByteChoice::Taken::OnEdge:
                ByChanges();
                break;
            case ByteChoice::Taken::Every:
                ByInterval();
                break;
        }
        return {std::move(bytes_), truncated_, MedianInterval()};
    }

private:
    bool High(uint32_t channel) const {
        const Level level = levels_[channel];
        return level == Level::High ||
               (choice_.unknownHigh && (level == Level::Unknown || level == Level::Floating));
    }

    char Byte() const {
        uint8_t value = 0;
        for (size_t bit = 0; bit < choice_.bits.size() && bit < kBitsInByte; ++bit)
            if (High(choice_.bits[bit])) value |= uint8_t(1u << bit);
        return char(value);
    }

    // Takes the changes up to `time`, that one's included.
    void ApplyUpTo(int64_t time) {
        for (; next_ < capture_.changes.size() && capture_.changes[next_].time <= time; ++next_)
            levels_[capture_.changes[next_].channel] = capture_.changes[next_].level;
    }

    // False once the capacity is full.
    bool Take(int64_t time) {
        if (bytes_.size() >= capacity_) {
            truncated_ = true;
            return false;
        }
        bytes_.append(Byte());
        times_.push_back(time);
        return true;
    }

    void ByChanges() {
        const bool onEdge = choice_.taken == ByteChoice::Taken::OnEdge;
        while (next_ < capture_.changes.size()) {
            const int64_t time = capture_.changes[next_].time;
            const bool clockBefore = onEdge && High(choice_.clock);
            const char before = Byte();
            ApplyUpTo(time);
            // A line's first level at the capture's start is no edge.
            const bool take = onEdge ? time != capture_.Start() &&
                                           High(choice_.clock) != clockBefore &&
                                           High(choice_.clock) != choice_.falling
                                     : times_.empty() || Byte() != before;
            if (take && !Take(time)) return;
        }
    }

    void ByInterval() {
        const int64_t start = capture_.Start();
        const long double interval = std::max<long double>(choice_.intervalTicks, 1e-9L);
        const long double span = (long double)(capture_.end - start);
        for (int64_t count = 0;; ++count) {
            // To the nearest tick: 1 us in picoseconds may come out a hair
            // short, and a byte a tick early would miss a change on the tick.
            const long double offset = std::round(interval * (long double)count);
            // The end is where the last level ends: no byte is taken there,
            // unless the capture is only that one time.
            if (count > 0 && offset >= span) return;
            const int64_t time = start + int64_t(offset);
            ApplyUpTo(time);
            if (!Take(time)) return;
        }
    }

    std::optional<double> MedianInterval() {
        if (times_.size() < 2) return std::nullopt;
        std::vector<int64_t> intervals;
        intervals.reserve(times_.size() - 1);
        for (size_t i = 1; i < times_.size(); ++i) intervals.push_back(times_[i] - times_[i - 1]);
        const auto middle = intervals.begin() + ptrdiff_t(intervals.size() / 2);
        std::nth_element(intervals.begin(), middle, intervals.end());
        double median = double(*middle);
        // With an even count, halfway between the two in the middle.
        if (intervals.size() % 2 == 0)
            median = (median + double(*std::max_element(intervals.begin(), middle))) / 2;
        return median * capture_.tickSeconds;
    }

    const Capture& capture_;
    const ByteChoice& choice_;
    const qsizetype capacity_;
    std::vector<Level> levels_;
    size_t next_ = 0;
    QByteArray bytes_;
    std::vector<int64_t> times_;
    bool truncated_ = false;
};

}  // namespace

CaptureBytes BytesOfCapture(const Capture& capture, const ByteChoice& choice, qsizetype capacity) {
    return Sweep(capture, choice, capacity).Run();
}

std::optional<uint32_t> ChannelNamed(const QStringList& channels, const QString& name) {
    if (const qsizetype exact = channels.indexOf(name); exact >= 0) return uint32_t(exact);
    std::optional<uint32_t> found;
    for (qsizetype channel = 0; channel < channels.size(); ++channel)
        if (channels[channel].compare(name, Qt::CaseInsensitive) == 0) {
            if (found) return std::nullopt;
            found = uint32_t(channel);
        }
    return found;
}

ChosenBits ChooseBits(const QStringList& channels, const QStringList& names) {
    ChosenBits chosen;
    if (!names.isEmpty()) {
        for (const QString& name : names) {
            const std::optional<uint32_t> channel = ChannelNamed(channels, name);
            if (!channel) return {{}, QStringLiteral("no channel is named %1").arg(name)};
            chosen.bits.push_back(*channel);
        }
        return chosen;
    }
    for (const QString& pattern :
         {QStringLiteral("D%1"), QStringLiteral("data%1"), QStringLiteral("data[%1]")}) {
        chosen.bits.clear();
        for (int bit = 0; bit < kBitsInByte; ++bit)
            if (const std::optional<uint32_t> channel = ChannelNamed(channels, pattern.arg(bit)))
                chosen.bits.push_back(*channel);
        if (chosen.bits.size() == kBitsInByte) return chosen;
    }
    chosen.bits.clear();
    for (qsizetype channel = 0; channel < channels.size() && channel < kBitsInByte; ++channel)
        chosen.bits.push_back(uint32_t(channel));
    return chosen;
}
