/*
 * Hands trace text from the playing thread to a writer thread through one bounded string. Append
 * adds to queued_ under the mutex and wakes the writer; WriteQueued swaps the whole queue out and
 * lets WriteOut push it to the descriptor with the mutex free. Finish sets finishing_, joins the
 * writer and then turns the flags left behind into a message.
 */
#include "headless/TraceOutput.h"

#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>

namespace {

// Some seconds of a fast play's trace.
constexpr size_t kCapacity = size_t{8} << 20;
constexpr int kPollMs = 100;
// How long a reader may take nothing once the play has ended.
constexpr int kStallPolls = 1000 / kPollMs;

// Pipes and sockets get small pieces, because poll reporting room does not promise room for a
// large blocking write; other descriptors take a whole queue at once.
size_t ChunkFor(int descriptor) {
    struct stat status {};
    if (fstat(descriptor, &status) == 0 && (S_ISFIFO(status.st_mode) || S_ISSOCK(status.st_mode)))
        return PIPE_BUF;
    return kCapacity;
}

}  // namespace

// writer_ is declared last in the class, so the thread starts only after the mutex, queue and
// flags it uses have been constructed.
TraceOutput::TraceOutput(int descriptor)
    : descriptor_(descriptor), chunk_(ChunkFor(descriptor)), writer_([this] { WriteQueued(); }) {}

TraceOutput::~TraceOutput() {
    Finish();
}

void TraceOutput::Append(const char* text, size_t size) {
    {
        const std::lock_guard lock(mutex_);
        // Text already swapped out by the writer is not counted here, so the limit holds for the
        // waiting part alone.
        if (ended_ || error_ != 0 || queued_.size() + size > kCapacity) {
            ++dropped_;
            return;
        }
        queued_.append(text, size);
    }
    wake_.notify_one();
}

std::string TraceOutput::Finish() {
    {
        const std::lock_guard lock(mutex_);
        // A thread can be joined only once, so the destructor's call after an explicit Finish ends
        // here, with no message.
        if (ended_) return {};
        finishing_ = true;
    }
    wake_.notify_one();
    writer_.join();
    const std::lock_guard lock(mutex_);
    ended_ = true;
    if (error_ != 0) return "the trace could not be written: " + std::string(strerror(error_));
    if (gaveUp_ || dropped_ != 0 || !queued_.empty())
        return "the trace is incomplete: its reader did not take it in time";
    return {};
}

void TraceOutput::WriteQueued() {
    std::string taken;
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            while (queued_.empty() && !finishing_) wake_.wait(lock);
            // Empty here means finishing: the writer leaves only once everything queued before has
            // been taken.
            if (queued_.empty()) return;
            // Swapping keeps the lock short and hands the cleared string back as the new queue.
            taken.swap(queued_);
        }
        if (!WriteOut(taken)) return;
        taken.clear();
    }
}

bool TraceOutput::Finishing() {
    const std::lock_guard lock(mutex_);
    return finishing_;
}

// Waits for room in slices, so that the end of the play is seen while the
// reader takes nothing.
bool TraceOutput::WriteOut(const std::string& text) {
    size_t written = 0;
    int idlePolls = 0;
    while (written < text.size()) {
        pollfd ready{descriptor_, POLLOUT, 0};
        const int polled = poll(&ready, 1, kPollMs);
        if (polled == 0) {
            // Idle polls count only while finishing: 10 in a row at 100 ms make the second after
            // which the rest is given up.
            if (Finishing() && ++idlePolls >= kStallPolls) {
                const std::lock_guard lock(mutex_);
                gaveUp_ = true;
                return false;
            }
            continue;
        }
        // A failed poll takes the same path as a failed write, with errno still telling the cause.
        const ssize_t count = polled < 0 ? -1
                                         : write(descriptor_, text.data() + written,
                                                 std::min(chunk_, text.size() - written));
        if (count < 0) {
            const int failure = errno;
            if (failure == EINTR || failure == EAGAIN) continue;
            const std::lock_guard lock(mutex_);
            error_ = failure;
            return false;
        }
        written += size_t(count);
        idlePolls = 0;
    }
    return true;
}
