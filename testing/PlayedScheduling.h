#pragma once

#include <QStringList>
#include <mutex>

#include "process/SchedulingCalls.h"

// The system's scheduling calls played: the limits and answers are the ones
// set here, and each call is written down instead of made, so that nothing
// changes how the calling process runs. Calls come from the workers'
// threads; outlives the calls it hands out.
class PlayedScheduling {
public:
    rlim_t rtprio = 0;
    int processors = 2;
    rlim_t memlock = 0;
    uint64_t mappedBytes = 64 << 20;
    int realTimeError = 0;  // SCHED_FIFO's answer
    int lockError = 0;      // mlockall's answer

    SchedulingCalls Calls();
    // "fifo 10", "nice -5", "mlockall current", "mlockall current future",
    // "munlockall", in the order made.
    QStringList Made() const;

private:
    void Note(const QString& call);

    mutable std::mutex mutex_;
    QStringList made_;
};
