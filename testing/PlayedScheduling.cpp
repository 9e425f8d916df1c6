#include "PlayedScheduling.h"

#include <sys/mman.h>

SchedulingCalls PlayedScheduling::Calls() {
    return {
        .softLimit = [this](int resource) { return resource == RLIMIT_RTPRIO ? rtprio : memlock; },
        .processorsToRunOn = [this] { return processors; },
        .mappedBytes = [this] { return mappedBytes; },
        .runRealTime =
            [this](int priority) {
                Note(QStringLiteral("fifo %1").arg(priority));
                return realTimeError;
            },
        .setNice =
            [this](int nice) {
                Note(QStringLiteral("nice %1").arg(nice));
                return 0;
            },
        .lockMemory =
            [this](int flags) {
                Note((flags & MCL_FUTURE) != 0 ? QStringLiteral("mlockall current future")
                                               : QStringLiteral("mlockall current"));
                return lockError;
            },
        .unlockMemory = [this] { Note(QStringLiteral("munlockall")); }};
}

QStringList PlayedScheduling::Made() const {
    std::lock_guard lock(mutex_);
    return made_;
}

void PlayedScheduling::Note(const QString& call) {
    std::lock_guard lock(mutex_);
    made_ << call;
}
