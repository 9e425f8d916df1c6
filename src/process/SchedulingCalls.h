#pragma once

#include <sys/resource.h>

#include <cstdint>
#include <functional>

// The system calls that decide how a playback worker runs, each on the
// calling thread or process. The program makes the system's own once; a
// test plays them, so that it never changes its own scheduling.
struct SchedulingCalls {
    // getrlimit's soft limit of `resource`; RLIM_INFINITY when there is none.
    std::function<rlim_t(int resource)> softLimit;
    // The processors this process may run on: the online ones, narrowed by
    // its affinity.
    std::function<int()> processorsToRunOn;
    // The process's size, every mapping counted, as the kernel weighs it
    // against RLIMIT_MEMLOCK when asked to lock it.
    std::function<uint64_t()> mappedBytes;
    // SCHED_FIFO at `priority` for the calling thread; 0 or the error number.
    std::function<int(int priority)> runRealTime;
    // The calling thread's nice value; 0 or the error number.
    std::function<int(int nice)> setNice;
    // mlockall with `flags`; 0 or the error number.
    std::function<int(int flags)> lockMemory;
    // munlockall.
    std::function<void()> unlockMemory;
};

SchedulingCalls SystemSchedulingCalls();
