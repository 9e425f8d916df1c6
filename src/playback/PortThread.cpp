#include "playback/PortThread.h"

#include <sys/resource.h>
#include <unistd.h>

#include "port/SpinLoop.h"

namespace {

// Two steps above normal, the highest short of real time: a nice value of
// -5 where the system allows it; where it does not, the worker stays at the
// normal priority.
void RaisePriority() {
    setpriority(PRIO_PROCESS, pid_t(gettid()), -5);
}

}  // namespace

// The step that the worker hands over is made here, on the UI thread, so the
// code that runs it there is the worker's only data handed through Qt's
// event queue, which no sanitizer sees into; the rest goes under the
// hand-over's own lock.
TPortThread::TPortThread(Player& player, const ByteWriter& writer, QObject* uiContext)
    : player_(player), writer_(writer) {
    QObject::connect(
        &relay_, &StepRelay::stepHandedOver, uiContext,
        [&player = player_, handover = handover_] {
            {
                std::lock_guard lock(handover->mutex);
                if (!handover->pending) return;
            }
            DoStep(player);
            std::lock_guard done(handover->mutex);
            handover->pending = false;
            handover->done.notify_all();
        },
        Qt::QueuedConnection);
    thread_ = std::thread([this] { Execute(); });
}

TPortThread::~TPortThread() {
    Terminate();
    Abandon();
    thread_.join();
}

void TPortThread::Terminate() {
    terminated_ = true;
    player_.Wake();
}

void TPortThread::Abandon() {
    abandoned_ = true;
    std::lock_guard lock(handover_->mutex);
    handover_->abandoned = true;
    handover_->done.notify_all();
}

void TPortThread::Execute() {
    RaisePriority();
    player_.Resume();
    do {
        const uint32_t seen = player_.Changes();
        if (player_.Running()) {
            if (player_.Synchronized())
                DoStepOnUiThread();
            else
                DoStep(player_);
            DelayUs(uint32_t(player_.StepUs()), writer_.LoopsPerUs, &abandoned_);
        } else if (!terminated_) {
            // An idle pass sleeps until a play command, Pause, Stop or a stop
            // request, rather than keeping a processor busy polling the flags.
            // A request made before `seen` was taken is seen above instead.
            player_.WaitForChange(seen);
        }
    } while (!terminated_);
    finished_ = true;
}

void TPortThread::DoStep(Player& player) {
    player.PlaybackStep();
}

// The step runs when the UI thread next handles its events; the worker waits
// for it, unless the program ends meanwhile. A step that runs only after
// that finds Playing cleared and writes nothing.
void TPortThread::DoStepOnUiThread() {
    std::unique_lock lock(handover_->mutex);
    if (handover_->abandoned) return;
    handover_->pending = true;
    emit relay_.stepHandedOver();
    while (handover_->pending && !handover_->abandoned) handover_->done.wait(lock);
}
