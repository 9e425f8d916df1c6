#pragma once

#include <QObject>
#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "output/ByteWriter.h"
#include "output/OutputTarget.h"
#include "playback/ByteIntervals.h"
#include "playback/Player.h"
#include "playback/PortThread.h"
#include "playback/WorkerScheduler.h"
#include "port/Calibration.h"
#include "port/PortIo.h"
#include "port/Timing.h"
#include "record/PortRecording.h"
#include "record/PortTap.h"
#include "sequence/SequenceModel.h"
#include "settings/InstrumentSettings.h"
#include "sevenport/PortSelection.h"
#include "traffic/TrafficHistory.h"

class SimulatedPortIo;

// The running instrument, free of widgets: the port and how its address is
// reached, the sequence, the player and its workers, and the counter of the
// bytes sent. The window and the command line each drive one, in the words
// of what a user does; the UI-thread play loops stay with the window, which
// alone knows when events are handled. What shows its port follows
// portChanged, whoever changed it.
class Instrument : public QObject {
    Q_OBJECT

public:
    // The calibration measures against `clocks`; the workers run as
    // `scheduling` lets them.
    Instrument(PortIo& port, CalibrationClocks clocks, SchedulingCalls scheduling);
    ~Instrument() override;  // ends every worker
    Instrument(const Instrument&) = delete;
    Instrument& operator=(const Instrument&) = delete;

    // The settings taken whole: the port that the port text names, the
    // handshake's tests, the bank mode and what a worker reads as it plays.
    // Not the speed, which the start takes (TakeStoredSpeed) and a
    // calibration measures. Each is a plain atomic that a worker reads, so a
    // setting taken again as it was changes nothing under a playing worker.
    void Apply(const InstrumentSettings& settings);

    // The output. None while the port text names none: then no port is
    // touched. A printer port and a named output take the printer handshake,
    // any other I/O base is a port bank (see TakesPrinterHandshake). Tells
    // portChanged when the output changed.
    void SetOutput(std::optional<OutputTarget> output);
    std::optional<OutputTarget> Output() const { return writer_.Output; }
    bool PrinterPort() const;
    // The base of the output when it is an I/O base, a printer port's or a
    // bank's; none for a named output or none.
    std::optional<uint16_t> IoAddress() const;
    // The output a port's text names, among the ports the kernel lists.
    std::optional<OutputTarget> OutputOfText(std::string_view text) const;
    // The I/O base at `address`, a printer port's or a bank's as the
    // ports the kernel lists tell.
    IoBase IoBaseAt(uint16_t address) const { return ::IoBaseAt(address, port_.Parports()); }
    // The ports the kernel lists, as the port reaches them.
    std::vector<ListedParport> ListedPorts() const { return port_.Parports(); }
    std::vector<FtdiBoard> Boards() const { return port_.Boards(); }
    std::vector<GpioChip> GpioChips() const { return port_.GpioChips(); }
    // Which way reaches the output; none without one.
    std::optional<PortRoute> Route() const;
    // The device behind the output when it is the simulated one.
    SimulatedPortIo* SimulatedDevice() const;
    // What the port got, on any way to it, for a view to watch.
    PortTap& Tap() { return port_; }
    const PortTap& Tap() const { return port_; }
    // The printer handshake waits for a ready printer on these.
    void SetBusyTest(bool test) { writer_.Busy = test; }
    void SetAckTest(bool test) { writer_.Ack = test; }
    // Bytes go to the port bank only with its mode on.
    void SetBankMode(bool on) { writer_.Port7Mode = on; }
    bool BankMode() const { return writer_.Port7Mode; }

    // The busy-wait's iterations per microsecond.
    int32_t LoopsPerUs() const { return writer_.LoopsPerUs; }
    void SetLoopsPerUs(int32_t loops) { writer_.LoopsPerUs = loops; }
    // Measures them and takes the result; none, and nothing taken, where the
    // machine was too busy to be measured.
    std::optional<int32_t> Calibrate();
    // Takes them from their stored text (InstrumentSettings::speed), measured
    // anew while that is still the design's text; none, and nothing taken,
    // when it is no number or the measurement failed. The window's start and
    // the command line's both take the speed here.
    std::optional<int32_t> TakeStoredSpeed(const QString& text);
    // The stored text is still the design's: the start measures anew.
    static bool MeasuresSpeed(const QString& storedText);
    // Bytes that reached a port since the start.
    uint32_t SentCount() const { return writer_.SentCount; }

    // The start: every printer port reset, then byte 0 to the address.
    void Start();
    // The close: the worker stopped and, on a printer base, the printer
    // ports reset again.
    void Close();

    // The sequence as the list and the grid show it. The grid's range edits
    // are the model's own, each taking the sequence's lock; every view
    // follows SequenceModel::changed, whoever made the edit.
    SequenceModel& Sequence() { return sequence_; }
    const ByteSequence& Bytes() const { return sequence_.Bytes(); }
    // The user's edits of the sequence, each one step of the history and one
    // unit to a playing step. A byte 0 at the end; false, and nothing added,
    // when the sequence is full.
    bool AddByte();
    // As many of `values` at the end as there is room for; gives how many.
    int32_t AddBytes(const QByteArray& values) { return sequence_.AppendAll(values); }
    void SetByte(int32_t index, uint8_t value) { sequence_.Set(index, value); }
    void DeleteByte(int32_t index) { sequence_.RemoveAt(index); }
    void ClearBytes() { sequence_.Clear(); }
    // False when there was nothing to undo or redo.
    bool Undo() { return sequence_.Undo(); }
    bool Redo() { return sequence_.Redo(); }
    // The sequence replaced by `bytes`, as many as there is room for, as one
    // edit, played from its first cycle on. A worker playing meanwhile plays
    // the old sequence or the new one, never a mix of the two.
    void Load(QByteArray bytes);

    // A step by the step buttons.
    StepSelection StepForward() { return player_.StepForward(); }
    StepSelection StepBack() { return player_.StepBack(); }
    // The play commands start the byte intervals' figures anew; pausing,
    // resuming and stopping start no interval across the time not played.
    void PlayForward();
    void PlayBackward();
    void TogglePause();
    // Ends playback, writes byte 0 and releases what the output holds (GPIO
    // lines); a refused port access escapes.
    void Stop();
    // Playing ends without Stop's byte: the program is going away.
    void EndPlaying();
    void PrevCycle() { player_.PrevCycle(); }
    void NextCycle() { player_.NextCycle(); }
    bool IsPlaying() const { return player_.IsPlaying(); }
    // The direction of the last play command.
    bool PlaysForward() const { return player_.Forward(); }
    bool IsPaused() const { return player_.IsPaused(); }
    PlaybackCursor Cursor() const { return player_.Cursor(); }
    // A trigger's pulse (Player::Pulse) through the byte writer, on any
    // thread; the caller keeps it from a play.
    PulseTimes Pulse(uint8_t value, uint32_t holdUs, uint8_t then,
                     const std::atomic<bool>* abandon = nullptr) {
        return player_.Pulse(value, holdUs, then, abandon);
    }
    // The delay after a byte played on the calling thread, the byte's
    // interval taken first; it ends early once `abandon` is set.
    void DelayAfterByte(const std::atomic<bool>* abandon);
    // The intervals between the bytes played continuously since the last
    // play command, on a worker or on the UI thread.
    IntervalFigures Intervals() const { return intervals_.Figures(); }
    // The host's figures of a play that a board's chip times, since the last
    // play command.
    StreamFigures Streaming() const { return streaming_.Figures(); }
    // How the board's chip keeps Step (FtdiRateText); empty where the
    // output is no board.
    std::string ChipRateText() const;

    // Settings that a worker reads as it plays.
    void SetCycleLength(int32_t bytes) { player_.SetCycleLength(bytes); }
    int32_t CycleLength() const { return player_.CycleLength(); }
    void SetStepUs(int32_t us) { player_.SetStepUs(us); }
    int32_t StepUs() const { return player_.StepUs(); }
    void SetSynchronized(bool handedOver) { player_.SetSynchronized(handedOver); }
    // A play of `steps` steps, then `ended` on the playing thread; set
    // before a worker starts.
    void EndPlayingAfter(uint64_t steps, std::function<void()> ended) {
        player_.EndPlayingAfter(steps, std::move(ended));
    }
    // Set before a worker starts; runs on the thread that played.
    void WhenDeviceGone(std::function<void(const std::string& error)> report) {
        player_.WhenDeviceGone(std::move(report));
    }

    // Continuous playback on a worker of its own from now on, synchronised
    // steps handed to the calling thread.
    void PlayOnWorker();
    // Asks the worker to end; it ends after its current pass.
    void StopWorker();
    // Waits for every worker, the ones asked to stop earlier included.
    void EndWorkers();
    // How the last worker came to run, from its start on; none before.
    std::optional<SchedulingOutcome> WorkerScheduling() const { return scheduler_.Last(); }

    // The port bank's configuration register set from the output boxes, in
    // port bank mode with an I/O base.
    void WriteConfiguration(const std::array<bool, PortSelection::kPorts>& outputs);
    // Port `port` of the bank read back, as the only one chosen for reading;
    // none outside port bank mode or without an I/O base. On an FTDI board,
    // whatever the mode, its pins as they are now.
    std::optional<uint8_t> ReadBack(int port);
    // The selection table, edited by the port boxes' verbs below.
    const PortSelection& Selection() const { return selection_; }
    // A port box set to `checked` in `mode` (PortSelection::TakeBox): false
    // when the table takes no note of it.
    bool TakePortBox(int mode, int port, bool checked) {
        return selection_.TakeBox(mode, port, checked);
    }
    void EnterPortMode(int mode) { selection_.EnterMode(mode); }
    // One cell of the table, as a stored table sets it.
    void ChoosePort(int row, int port, bool chosen) { selection_.Set(row, port, chosen); }
    void ClearPortSelection() { selection_.Clear(); }

    // The traffic meter: the counter's samples.
    void SwitchTrafficOn() { traffic_.SwitchOn(writer_.SentCount); }
    void SampleTraffic() { traffic_.Sample(writer_.SentCount); }
    const TrafficHistory& Traffic() const { return traffic_; }

    // A record of every access to the current output from now on, on any
    // way to it, its dump's step `stepAtMost` or finer; false, and nothing
    // new recorded, without an output or while one is on.
    bool StartRecording(int64_t stepAtMost = kCoarsestDumpStep);
    bool IsRecording() const { return recording_ != nullptr; }
    // How far the record has come; none while none is on.
    std::optional<RecordingProgress> RecordingSoFar() const {
        if (!recording_) return std::nullopt;
        return recording_->Progress();
    }
    // The record up to now; none when none was on.
    std::optional<PortRecord> StopRecording();

signals:
    // Another output, or none, or the same I/O base that came to take the
    // printer handshake or to lose it: the route to the port may differ.
    void portChanged();

private:
    // Every access passes it, so that any of them can be recorded or shown.
    PortTap port_;
    std::unique_ptr<PortRecording> recording_;
    const CalibrationClocks clocks_;
    PortSelection selection_;
    ByteWriter writer_;
    SequenceModel sequence_;
    Player player_;
    ByteIntervals intervals_{&SteadyClockNs};
    StreamCounters streaming_;
    TrafficHistory traffic_;
    // Outlives the workers, which hold it.
    WorkerScheduler scheduler_;
    std::vector<std::unique_ptr<TPortThread>> workers_;
    TPortThread* worker_ = nullptr;
};
