#pragma once

#include <sys/resource.h>

#include <cstdint>

// Above every ordinary thread, yet below the kernel's own threads that serve
// interrupts (priority 50): a worker that busy-waits must not keep the
// disk or the network from being served.
inline constexpr int kWorkerRealTimePriority = 10;
// Two steps above normal, the highest short of real time.
inline constexpr int kWorkerNice = -5;

// What the system lets a playback worker be, as read before it plays.
struct SchedulingLimits {
    rlim_t rtprio = 0;         // RLIMIT_RTPRIO's soft limit
    int processors = 1;        // processors this process may run on
    rlim_t memlock = 0;        // RLIMIT_MEMLOCK's soft limit, in bytes
    uint64_t mappedBytes = 0;  // the process's size
};

// How a worker asks to run.
struct SchedulingChoice {
    enum class Normal {
        No,            // real time is asked for
        NoRtprio,      // RLIMIT_RTPRIO is 0
        OneProcessor,  // a busy-waiting real-time thread would starve the window
    };
    enum class Lock {
        None,
        // Only the pages mapped now: with a limit, a later allocation of a
        // process that locks its future pages fails once they pass it.
        Current,
        CurrentAndFuture,
    };
    Normal normal = Normal::NoRtprio;
    int priority = 0;  // SCHED_FIFO's, with real time
    Lock lock = Lock::None;
};

// SCHED_FIFO at kWorkerRealTimePriority, or lower where RLIMIT_RTPRIO is,
// only when the limit is not 0 and the process may run on more than one
// processor; otherwise the normal policy at kWorkerNice. With real time, the
// process's memory is locked, so that the worker never waits for a page to
// be read back: all of it, present and future, where RLIMIT_MEMLOCK is
// unlimited; what is mapped now, where the limit holds the process's size;
// nothing below that.
SchedulingChoice ChooseScheduling(const SchedulingLimits& limits);
