#pragma once

#include <mutex>
#include <optional>

#include "playback/SchedulingOutcome.h"
#include "process/SchedulingCalls.h"

// Sets each playback worker up as the system lets it run (ChooseScheduling)
// and keeps the process's memory locked while any worker that locked it
// lives: a worker waits, idle, between plays, and ends only when asked to.
// Workers overlap: one asked to stop may still be ending when the next
// starts.
class WorkerScheduler {
public:
    explicit WorkerScheduler(SchedulingCalls calls) : calls_(std::move(calls)) {}

    // On a worker as it starts.
    SchedulingOutcome Enter();
    // On the same worker as it ends: the memory is unlocked once no worker
    // holds it.
    void Leave(const SchedulingOutcome& outcome);
    // The last worker's, from any thread; none before the first.
    std::optional<SchedulingOutcome> Last() const;

private:
    int LockMemory(SchedulingChoice::Lock lock);

    const SchedulingCalls calls_;
    mutable std::mutex mutex_;
    int memoryHolders_ = 0;
    std::optional<SchedulingOutcome> last_;
};
