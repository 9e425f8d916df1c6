#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

// The trace's way to its reader: lines are queued, and a thread of its own
// writes them to the descriptor, so that a reader that is slow or takes
// nothing never holds up the play, its limits or its end. The queue is
// bounded; a line that finds it full is dropped, and the trace then counts
// as incomplete.
class TraceOutput {
public:
    explicit TraceOutput(int descriptor);
    ~TraceOutput();
    TraceOutput(const TraceOutput&) = delete;
    TraceOutput& operator=(const TraceOutput&) = delete;

    // Never waits for the reader. From one thread at a time.
    void Append(const char* text, size_t size);

    // Writes what is queued while the reader takes it, and gives the rest up
    // once the reader has taken nothing for a second. Returns why the trace
    // is not whole, or nothing when it is. Nothing is written after it.
    std::string Finish();

private:
    void WriteQueued();
    bool WriteOut(const std::string& text);
    bool Finishing();

    const int descriptor_;
    // A write of at most this many bytes into a pipe the kernel says has
    // room does not wait.
    const size_t chunk_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::string queued_;
    bool finishing_ = false;
    bool ended_ = false;
    uint64_t dropped_ = 0;
    int error_ = 0;
    bool gaveUp_ = false;
    std::thread writer_;
};
