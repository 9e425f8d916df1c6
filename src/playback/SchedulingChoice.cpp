#include "playback/SchedulingChoice.h"

#include <algorithm>

SchedulingChoice ChooseScheduling(const SchedulingLimits& limits) {
    if (limits.rtprio == 0) return {.normal = SchedulingChoice::Normal::NoRtprio};
    if (limits.processors <= 1) return {.normal = SchedulingChoice::Normal::OneProcessor};
    SchedulingChoice choice{
        .normal = SchedulingChoice::Normal::No,
        .priority = int(std::min<rlim_t>(limits.rtprio, kWorkerRealTimePriority))};
    if (limits.memlock == RLIM_INFINITY)
        choice.lock = SchedulingChoice::Lock::CurrentAndFuture;
    else if (limits.memlock >= limits.mappedBytes)
        choice.lock = SchedulingChoice::Lock::Current;
    return choice;
}
