#pragma once

#include <QString>

#include "playback/SchedulingChoice.h"

// How a playback worker came to run: what it asked for, and what the system
// made of it.
struct SchedulingOutcome {
    SchedulingLimits limits;
    SchedulingChoice choice;
    int realTimeError = 0;  // the refusal of SCHED_FIFO, when asked for
    bool niced = false;     // kWorkerNice taken, at the normal policy
    int lockError = 0;      // the refusal of mlockall, when asked for

    bool RealTime() const {
        return choice.normal == SchedulingChoice::Normal::No && realTimeError == 0;
    }
    bool MemoryLocked() const {
        return RealTime() && choice.lock != SchedulingChoice::Lock::None && lockError == 0;
    }
    // For the command line: "SCHED_FIFO priority 10, memory locked" or
    // "normal priority (RLIMIT_RTPRIO is 0)".
    QString Describe() const;
    // The same, in the window's words.
    QString DescribeForWindow() const;
};
