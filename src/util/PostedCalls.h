#pragma once

#include <QObject>
#include <deque>
#include <functional>
#include <mutex>

// Runs calls made on any thread on the thread that made this object, in the
// order they were made, when that thread next handles its events. A call
// goes through a queue under a lock of its own, and the queued signal that
// wakes the thread carries nothing: Qt's own event queue, which no sanitizer
// sees into, hands over no data of this program. Calls still waiting when
// this object goes are dropped with it.
class PostedCalls : public QObject {
    Q_OBJECT

public:
    PostedCalls();

    void Post(std::function<void()> call);

signals:
    void posted();

private:
    void RunPending();

    std::mutex mutex_;
    std::deque<std::function<void()>> calls_;
};
