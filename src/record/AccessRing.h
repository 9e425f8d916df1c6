#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "record/RecordedAccess.h"

// The accesses on their way from the threads that access the port to the
// thread that writes the record. The window's configuration writes and
// read-backs may come while a worker plays, so any thread may push; one
// thread takes. Pushing never waits: an access that finds the ring full is
// lost, and counted.
class AccessRing {
public:
    // Some 170 ms of the fastest play's changes, in 12 MiB.
    static constexpr uint64_t kCapacity = uint64_t(1) << 19;

    AccessRing();

    void Push(const RecordedAccess& access);
    // Moves every access pushed and not yet taken to `accesses`, oldest first.
    void TakeAll(std::vector<RecordedAccess>& accesses);
    // Accesses that found the ring full, since it was made.
    uint64_t Lost() const { return lost_.load(std::memory_order_relaxed); }

private:
    struct Slot {
        // The push that may fill it next, or one past the push that filled it.
        std::atomic<uint64_t> turn;
        RecordedAccess access;
    };

    std::unique_ptr<Slot[]> slots_;
    std::atomic<uint64_t> pushed_{0};
    uint64_t taken_ = 0;  // the taking thread's alone
    std::atomic<uint64_t> lost_{0};
};
