#include "process/SchedulingCalls.h"

#include <pthread.h>
#include <sched.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>

namespace {

rlim_t SoftLimit(int resource) {
    rlimit limit{};
    if (getrlimit(resource, &limit) != 0) return 0;
    return limit.rlim_cur;
}

int ProcessorsToRunOn() {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) != 0)
        return int(sysconf(_SC_NPROCESSORS_ONLN));
    return CPU_COUNT(&allowed);
}

// The first figure of /proc/self/statm: every mapping, in pages.
uint64_t MappedBytes() {
    uint64_t pages = 0;
    std::ifstream statm("/proc/self/statm");
    statm >> pages;
    return pages * uint64_t(sysconf(_SC_PAGESIZE));
}

int RunRealTime(int priority) {
    const sched_param parameters{.sched_priority = priority};
    return pthread_setschedparam(pthread_self(), SCHED_FIFO, &parameters);
}

int SetNice(int nice) {
    return setpriority(PRIO_PROCESS, id_t(gettid()), nice) == 0 ? 0 : errno;
}

int LockMemory(int flags) {
    return mlockall(flags) == 0 ? 0 : errno;
}

}  // namespace

SchedulingCalls SystemSchedulingCalls() {
    return {.softLimit = &SoftLimit,
            .processorsToRunOn = &ProcessorsToRunOn,
            .mappedBytes = &MappedBytes,
            .runRealTime = &RunRealTime,
            .setNice = &SetNice,
            .lockMemory = &LockMemory,
            .unlockMemory = [] { munlockall(); }};
}
