#include "playback/SchedulingOutcome.h"

#include <system_error>

#include "texts/Texts.h"

namespace {

// The words of one description: %1 and %2 as in Texts.h's texts of the
// worker's scheduling.
struct OutcomeWords {
    Texts::Text realTime;
    Texts::Text normal;
    Texts::Text niced;
    Texts::Text noRtprio;
    Texts::Text oneProcessor;
    Texts::Text realTimeRefused;
    Texts::Text memoryLocked;
    Texts::Text mappedMemoryLocked;
    Texts::Text lockRefused;
    Texts::Text lockLimit;
};

constexpr OutcomeWords kEnglish{
    .realTime = {nullptr, "SCHED_FIFO priority %1, %2"},
    .normal = {nullptr, "normal priority%1 (%2)"},
    .niced = {nullptr, ", nice %1"},
    .noRtprio = {nullptr, "RLIMIT_RTPRIO is 0"},
    .oneProcessor = {nullptr, "one processor to run on"},
    .realTimeRefused = {nullptr, "SCHED_FIFO refused: %1"},
    .memoryLocked = {nullptr, "memory locked"},
    .mappedMemoryLocked = {nullptr, "memory mapped at the start locked"},
    .lockRefused = {nullptr, "memory not locked: %1"},
    .lockLimit = {nullptr,
                  "memory not locked: RLIMIT_MEMLOCK of %1 KiB is below the process's %2 KiB"},
};

constexpr OutcomeWords kWindow{
    .realTime = Texts::kWorkerRealTime,
    .normal = Texts::kWorkerNormal,
    .niced = Texts::kWorkerNiced,
    .noRtprio = Texts::kWorkerNoRtprio,
    .oneProcessor = Texts::kWorkerOneProcessor,
    .realTimeRefused = Texts::kWorkerRealTimeRefused,
    .memoryLocked = Texts::kMemoryLocked,
    .mappedMemoryLocked = Texts::kMappedMemoryLocked,
    .lockRefused = Texts::kMemoryLockRefused,
    .lockLimit = Texts::kMemoryLockLimit,
};

QString Text(Texts::Text words) {
    return Texts::Shown(words);
}

QString ErrorText(int error) {
    return QString::fromStdString(std::generic_category().message(error));
}

QString MemoryText(const SchedulingOutcome& outcome, const OutcomeWords& words) {
    if (outcome.choice.lock == SchedulingChoice::Lock::None)
        return Text(words.lockLimit)
            .arg(outcome.limits.memlock / 1024)
            .arg(outcome.limits.mappedBytes / 1024);
    if (outcome.lockError != 0) return Text(words.lockRefused).arg(ErrorText(outcome.lockError));
    return Text(outcome.choice.lock == SchedulingChoice::Lock::Current ? words.mappedMemoryLocked
                                                                       : words.memoryLocked);
}

QString NormalReason(const SchedulingOutcome& outcome, const OutcomeWords& words) {
    switch (outcome.choice.normal) {
        case SchedulingChoice::Normal::NoRtprio:
            return Text(words.noRtprio);
        case SchedulingChoice::Normal::OneProcessor:
            return Text(words.oneProcessor);
        case SchedulingChoice::Normal::No:
            break;
    }
    return Text(words.realTimeRefused).arg(ErrorText(outcome.realTimeError));
}

QString Describe(const SchedulingOutcome& outcome, const OutcomeWords& words) {
    if (outcome.RealTime())
        return Text(words.realTime).arg(outcome.choice.priority).arg(MemoryText(outcome, words));
    return Text(words.normal)
        .arg(outcome.niced ? Text(words.niced).arg(kWorkerNice) : QString(),
             NormalReason(outcome, words));
}

}  // namespace

QString SchedulingOutcome::Describe() const {
    return ::Describe(*this, kEnglish);
}

QString SchedulingOutcome::DescribeForWindow() const {
    return ::Describe(*this, kWindow);
}
