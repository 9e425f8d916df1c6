#include "util/PostedCalls.h"

PostedCalls::PostedCalls() {
    connect(this, &PostedCalls::posted, this, &PostedCalls::RunPending, Qt::QueuedConnection);
}

void PostedCalls::Post(std::function<void()> call) {
    {
        std::lock_guard lock(mutex_);
        calls_.push_back(std::move(call));
    }
    emit posted();
}

// One wake-up may find several calls, and a later one none; a call may post
// again, which waits for the next wake-up instead of running here.
void PostedCalls::RunPending() {
    std::deque<std::function<void()>> due;
    {
        std::lock_guard lock(mutex_);
        due.swap(calls_);
    }
    for (auto& call : due) call();
}
