#include "playback/Instrument.h"

#include "ftdi/FtdiRate.h"
#include "port/Calibration.h"
#include "port/PrinterPort.h"
#include "port/SimulatedPortIo.h"
#include "port/SpinLoop.h"
#include "settings/DesignValues.h"
#include "settings/NumberText.h"
#include "sevenport/ConfigurationByte.h"

Instrument::Instrument(PortIo& port, CalibrationClocks clocks, SchedulingCalls scheduling)
    : port_(port),
      clocks_(std::move(clocks)),
      writer_(port_, selection_),
      player_(sequence_.Bytes(), writer_),
      scheduler_(std::move(scheduling)) {}

Instrument::~Instrument() {
    EndWorkers();
}

void Instrument::Apply(const InstrumentSettings& settings) {
    SetOutput(OutputOfText(settings.portText.toStdString()));
    SetBusyTest(settings.busy);
    SetAckTest(settings.ack);
    SetBankMode(settings.bankMode);
    SetStepUs(settings.stepUs);
    SetCycleLength(settings.cycleLength);
    SetSynchronized(settings.synchronized);
}

void Instrument::SetOutput(std::optional<OutputTarget> output) {
    const bool moved = output != Output();
    writer_.Output = output;
    if (!moved) return;
    // The output left behind holds nothing more; the new one is had at its
    // first access.
    port_.ReleaseOutputs();
    emit portChanged();
}

bool Instrument::PrinterPort() const {
    const std::optional<OutputTarget> output = Output();
    return output && TakesPrinterHandshake(*output);
}

std::optional<OutputTarget> Instrument::OutputOfText(std::string_view text) const {
    return ::OutputOfText(text, port_.Parports(), port_.Boards(), &port_);
}

std::optional<PortRoute> Instrument::Route() const {
    const std::optional<OutputTarget> output = Output();
    if (!output) return std::nullopt;
    return RouteToOutput(port_, *output);
}

SimulatedPortIo* Instrument::SimulatedDevice() const {
    const std::optional<PortRoute> route = Route();
    if (!route || route->kind != PortRoute::Kind::Simulated) return nullptr;
    return dynamic_cast<SimulatedPortIo*>(&port_.Device());
}

std::optional<int32_t> Instrument::Calibrate() {
    const std::optional<int32_t> measured = MeasureLoopsPerUs(clocks_);
    if (measured) SetLoopsPerUs(*measured);
    return measured;
}

std::optional<int32_t> Instrument::TakeStoredSpeed(const QString& text) {
    if (MeasuresSpeed(text)) return Calibrate();
    const std::optional<int32_t> loops = WholeNumberFromText(text.toStdString());
    if (loops) SetLoopsPerUs(*loops);
    return loops;
}

bool Instrument::MeasuresSpeed(const QString& storedText) {
    return storedText == QLatin1String(kUncalibratedSpeed);
}

bool Instrument::AddByte() {
    return sequence_.AppendAll(QByteArray(1, '\0')) == 1;
}

void Instrument::Start() {
    InitPrinterPorts(port_);
    writer_.WriteByte(0);
    traffic_.Clear();
}

void Instrument::Close() {
    StopWorker();
    if (PrinterPort()) InitPrinterPorts(port_);
    port_.ReleaseOutputs();
}

void Instrument::Load(QByteArray bytes) {
    const ByteSequence::Held held = sequence_.Hold();
    sequence_.Load(held, std::move(bytes));
    player_.RestartCycles(held);
}

std::string Instrument::ChipRateText() const {
    const std::optional<OutputTarget> output = Output();
    const auto* name = output ? std::get_if<OutputName>(&*output) : nullptr;
    if (!name || !name->IsFtdi()) return {};
    const std::vector<FtdiBoard> boards = Boards();
    if (name->board >= boards.size()) return {};
    return FtdiRateText(boards[name->board].chip, StepUs());
}

void Instrument::PlayForward() {
    intervals_.Reset();
    streaming_.Reset();
    player_.PlayForward();
}

void Instrument::PlayBackward() {
    intervals_.Reset();
    streaming_.Reset();
    player_.PlayBackward();
}

void Instrument::TogglePause() {
    intervals_.Restart();
    player_.TogglePause();
}

void Instrument::Stop() {
    intervals_.Restart();
    player_.Stop();
    // Stop's byte is the output's last until the next play: what it holds
    // goes back to the system meanwhile.
    port_.ReleaseOutputs();
}

void Instrument::EndPlaying() {
    intervals_.Restart();
    player_.EndPlaying();
}

void Instrument::DelayAfterByte(const std::atomic<bool>* abandon) {
    intervals_.ByteWritten();
    DelayUs(uint32_t(player_.StepUs()), writer_.LoopsPerUs, abandon);
}

void Instrument::PlayOnWorker() {
    std::erase_if(workers_, [](const auto& worker) { return worker->Finished(); });
    workers_.push_back(
        std::make_unique<TPortThread>(player_, writer_, scheduler_, intervals_, streaming_));
    worker_ = workers_.back().get();
}

void Instrument::StopWorker() {
    if (worker_) worker_->Terminate();
    worker_ = nullptr;
}

// A worker's destructor stops it, releases it and waits for it.
void Instrument::EndWorkers() {
    StopWorker();
    workers_.clear();
}

std::optional<uint16_t> Instrument::IoAddress() const {
    const std::optional<OutputTarget> output = Output();
    const IoBase* base = output ? std::get_if<IoBase>(&*output) : nullptr;
    if (!base) return std::nullopt;
    return base->base;
}

void Instrument::WriteConfiguration(const std::array<bool, PortSelection::kPorts>& outputs) {
    const std::optional<uint16_t> base = IoAddress();
    if (!BankMode() || !base) return;
    port_.PortOut(uint16_t(*base + kConfigurationRegister), ConfigurationByte(outputs));
}

std::optional<uint8_t> Instrument::ReadBack(int port) {
    const std::optional<OutputTarget> output = Output();
    const OutputName* name = output ? std::get_if<OutputName>(&*output) : nullptr;
    // A board has one port, its pins, and no table to choose from.
    if (name && name->IsFtdi()) return port_.OutputIn(*name, kDataRegister);
    const std::optional<uint16_t> base = IoAddress();
    if (!BankMode() || !base) return std::nullopt;
    selection_.ReadAlone(port);
    return port_.PortIn(uint16_t(*base + port));
}

bool Instrument::StartRecording(int64_t stepAtMost) {
    const std::optional<PortRoute> route = Route();
    if (!route || recording_) return false;
    // The ring first: made at the first start, it takes a while.
    AccessRing& ring = port_.StartRecording();
    recording_ = std::make_unique<PortRecording>(
        ring, RecordLayoutFor(*Output(), *route, port_.Parports(), stepAtMost));
    return true;
}

std::optional<PortRecord> Instrument::StopRecording() {
    if (!recording_) return std::nullopt;
    port_.StopRecording();
    PortRecord record = recording_->Finish(SteadyClockNs());
    recording_.reset();
    return record;
}
