#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

#include "record/AccessRing.h"
#include "record/VcdDump.h"

// A finished record: the dump, and how many accesses it lost and holds.
struct PortRecord {
    std::string vcd;
    uint64_t lost = 0;
    uint64_t accesses = 0;
};

// How far a running record has come: from `started` (steady clock,
// nanoseconds), the accesses it holds and those it lost.
struct RecordingProgress {
    int64_t started = 0;
    uint64_t accesses = 0;
    uint64_t lost = 0;
};

// Takes the accesses from the ring on a thread of its own while the port is
// played, and makes them into the dump, so that the threads that access the
// port only ever push. Memory: the ring's 12 MiB and the dump's 256 MiB at
// most.
class PortRecording {
public:
    PortRecording(AccessRing& ring, const RecordLayout& layout);
    ~PortRecording();
    PortRecording(const PortRecording&) = delete;
    PortRecording& operator=(const PortRecording&) = delete;

    // From any thread; as of the last take, some 10 ms ago at most.
    RecordingProgress Progress() const;
    // Takes what the ring still holds and ends the dump at `end`. Once.
    PortRecord Finish(int64_t end);

private:
    void TakeUntilFinished();
    void TakeWaiting();

    AccessRing& ring_;
    const int64_t started_;
    VcdDump dump_;
    uint64_t lostInRing_;
    std::vector<RecordedAccess> taken_;
    // Written by the taking thread, read by whoever asks for the progress.
    std::atomic<uint64_t> accesses_{0};
    std::atomic<uint64_t> lost_{0};
    std::mutex mutex_;
    std::condition_variable wake_;
    bool finishing_ = false;
    std::thread taker_;
};
