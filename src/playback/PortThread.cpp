#include "playback/PortThread.h"

#include "port/SpinLoop.h"
#include "port/Timing.h"

TPortThread::TPortThread(Player& player, const ByteWriter& writer, WorkerScheduler& scheduler,
                         ByteIntervals& intervals, StreamCounters& streaming)
    : player_(player),
      writer_(writer),
      scheduler_(scheduler),
      intervals_(intervals),
      streaming_(streaming) {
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
    std::lock_guard lock(handover_.mutex);
    handover_.abandoned = true;
    handover_.done.notify_all();
}

void TPortThread::Execute() {
    const SchedulingOutcome scheduling = scheduler_.Enter();
    player_.Resume();
    do {
        const uint32_t seen = player_.Changes();
        if (player_.Running() && PlayStreamed()) {
            // Back to the flags: a new Step, Pause, Stop or the play's end.
        } else if (player_.Running()) {
            if (player_.Synchronized())
                DoStepOnUiThread();
            else
                DoStep(player_);
            // A step that ended the play wrote no byte.
            if (player_.Running()) intervals_.ByteWritten();
            DelayUs(uint32_t(player_.StepUs()), writer_.LoopsPerUs, &abandoned_);
        } else if (!terminated_) {
            // An idle pass sleeps until a play command, Pause, Stop or a stop
            // request, rather than keeping a processor busy polling the flags.
            // A request made before `seen` was taken is seen above instead.
            player_.WaitForChange(seen);
        }
    } while (!terminated_);
    scheduler_.Leave(scheduling);
    finished_ = true;
}

bool TPortThread::PlayStreamed() {
    const std::optional<OutputTarget> output = writer_.Output;
    const auto* name = output ? std::get_if<OutputName>(&*output) : nullptr;
    if (!name || !name->IsFtdi()) return false;
    ChipStream* chip = writer_.Port().StreamTo(*name);
    if (!chip) return false;
    const std::optional<FtdiRate> rate = StreamedPlay::RateFor(*chip, player_.StepUs());
    if (!rate) return false;
    StreamedPlay(player_, *chip, intervals_, streaming_, &SteadyClockNs).Run(*rate, abandoned_);
    return true;
}

void TPortThread::DoStep(Player& player) {
    player.PlaybackStep();
}

// The step runs when the UI thread next handles its events; the worker waits
// for it, unless it is abandoned meanwhile: the step still waiting then goes
// with the worker, unmade.
void TPortThread::DoStepOnUiThread() {
    std::unique_lock lock(handover_.mutex);
    if (handover_.abandoned) return;
    handover_.pending = true;
    uiCalls_.Post([this] { StepHandedOver(); });
    while (handover_.pending && !handover_.abandoned) handover_.done.wait(lock);
}

// On the UI thread, once for each step handed over.
void TPortThread::StepHandedOver() {
    DoStep(player_);
    std::lock_guard done(handover_.mutex);
    handover_.pending = false;
    handover_.done.notify_all();
}
