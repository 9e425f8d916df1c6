#include "playback/WorkerScheduler.h"

#include <sys/mman.h>

SchedulingOutcome WorkerScheduler::Enter() {
    const SchedulingLimits limits{.rtprio = calls_.softLimit(RLIMIT_RTPRIO),
                                  .processors = calls_.processorsToRunOn(),
                                  .memlock = calls_.softLimit(RLIMIT_MEMLOCK),
                                  .mappedBytes = calls_.mappedBytes()};
    SchedulingOutcome outcome{.limits = limits, .choice = ChooseScheduling(limits)};
    if (outcome.choice.normal == SchedulingChoice::Normal::No)
        outcome.realTimeError = calls_.runRealTime(outcome.choice.priority);
    if (!outcome.RealTime())
        outcome.niced = calls_.setNice(kWorkerNice) == 0;
    else if (outcome.choice.lock != SchedulingChoice::Lock::None)
        outcome.lockError = LockMemory(outcome.choice.lock);
    std::lock_guard lock(mutex_);
    last_ = outcome;
    return outcome;
}

int WorkerScheduler::LockMemory(SchedulingChoice::Lock lock) {
    std::lock_guard guard(mutex_);
    if (memoryHolders_ == 0) {
        const int flags =
            lock == SchedulingChoice::Lock::Current ? MCL_CURRENT : MCL_CURRENT | MCL_FUTURE;
        if (const int error = calls_.lockMemory(flags); error != 0) return error;
    }
    ++memoryHolders_;
    return 0;
}

void WorkerScheduler::Leave(const SchedulingOutcome& outcome) {
    if (!outcome.MemoryLocked()) return;
    std::lock_guard lock(mutex_);
    if (--memoryHolders_ == 0) calls_.unlockMemory();
}

std::optional<SchedulingOutcome> WorkerScheduler::Last() const {
    std::lock_guard lock(mutex_);
    return last_;
}
