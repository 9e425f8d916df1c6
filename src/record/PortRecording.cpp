#include "record/PortRecording.h"

#include <chrono>

namespace {
// The ring holds some 170 ms of the fastest play.
constexpr auto kTakeEvery = std::chrono::milliseconds(10);
}  // namespace

PortRecording::PortRecording(AccessRing& ring, const RecordLayout& layout)
    : ring_(ring), started_(layout.start), dump_(layout), lostInRing_(ring.Lost()), taker_([this] {
          TakeUntilFinished();
      }) {}

PortRecording::~PortRecording() {
    if (taker_.joinable()) Finish(0);
}

void PortRecording::TakeUntilFinished() {
    std::unique_lock lock(mutex_);
    while (!finishing_) {
        wake_.wait_for(lock, kTakeEvery);
        TakeWaiting();
    }
}

void PortRecording::TakeWaiting() {
    // Lost before the accesses taken now were pushed, or while they were.
    const uint64_t lost = ring_.Lost();
    dump_.NoteLost(lost - lostInRing_);
    lostInRing_ = lost;
    ring_.TakeAll(taken_);
    // The dump counts what it had no room for among the lost.
    const uint64_t lostBefore = dump_.Lost();
    for (const RecordedAccess& access : taken_) dump_.Add(access);
    accesses_.fetch_add(taken_.size() - (dump_.Lost() - lostBefore), std::memory_order_relaxed);
    lost_.store(dump_.Lost(), std::memory_order_relaxed);
    taken_.clear();
}

RecordingProgress PortRecording::Progress() const {
    return {started_, accesses_.load(std::memory_order_relaxed),
            lost_.load(std::memory_order_relaxed)};
}

PortRecord PortRecording::Finish(int64_t end) {
    {
        const std::lock_guard lock(mutex_);
        finishing_ = true;
    }
    wake_.notify_one();
    taker_.join();
    TakeWaiting();
    const uint64_t lost = dump_.Lost();
    return {dump_.Finish(end), lost, accesses_.load(std::memory_order_relaxed)};
}
