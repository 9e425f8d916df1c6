#include "record/PortTap.h"

#include <algorithm>

#include "port/Timing.h"

PortTap::PortTap(PortIo& device) : device_(device), epoch_(SteadyClockNs()) {
    ForgetRegisters();
}

// Reached through PortIo, by a virtual call either way: out of line, so that
// one copy is compiled. The flag is tested before the access and whatever
// listening costs is in a function of its own, so that with nothing
// listening an access is one load, one test and a jump to the device's
// call, with no register saved. An access that begins while nobody listens
// goes unheard, as one just before would.
uint8_t PortTap::PortIn(uint16_t address) {
    const uint8_t listeners = listeners_.load(std::memory_order_acquire);
    if (listeners != 0) return HeardIn(listeners, address);
    return device_.PortIn(address);
}

void PortTap::PortOut(uint16_t address, uint8_t value) {
    const uint8_t listeners = listeners_.load(std::memory_order_acquire);
    if (listeners != 0) return HeardOut(listeners, address, value);
    device_.PortOut(address, value);
}

PortIo& PortTap::WayTo(uint16_t base, uint16_t count) {
    if (listeners_.load(std::memory_order_acquire) != 0) return *this;
    return device_.WayTo(base, count);
}

__attribute__((noinline)) uint8_t PortTap::HeardIn(uint8_t listeners, uint16_t address) {
    const uint8_t value = device_.PortIn(address);
    Tell(listeners, RecordedAccess::Kind::In, address, value);
    return value;
}

__attribute__((noinline)) void PortTap::HeardOut(uint8_t listeners, uint16_t address,
                                                 uint8_t value) {
    device_.PortOut(address, value);
    Tell(listeners, RecordedAccess::Kind::Out, address, value);
}

uint8_t PortTap::OutputIn(const OutputName& output, uint16_t reg) {
    const uint8_t value = device_.OutputIn(output, reg);
    if (const uint8_t listeners = listeners_.load(std::memory_order_acquire))
        TellOutput(listeners, RecordedAccess::Kind::In, output, reg, value);
    return value;
}

void PortTap::OutputOut(const OutputName& output, uint16_t reg, uint8_t value) {
    device_.OutputOut(output, reg, value);
    if (const uint8_t listeners = listeners_.load(std::memory_order_acquire))
        TellOutput(listeners, RecordedAccess::Kind::Out, output, reg, value);
}

AccessRing& PortTap::StartRecording() {
    if (!ring_) {
        ring_ = std::make_unique<AccessRing>();
        last_ = std::make_unique<std::array<std::atomic<uint16_t>, 65536>>();
    }
    // What a worker pushed after the last recording stopped.
    std::vector<RecordedAccess> late;
    ring_->TakeAll(late);
    ForgetValues();
    // Released: a thread that sees the recording on also sees the ring.
    listeners_.fetch_or(kRecord, std::memory_order_release);
    return *ring_;
}

void PortTap::Tell(uint8_t listeners, RecordedAccess::Kind kind, uint16_t address, uint8_t value) {
    if (listeners & kRecord) Record((*last_)[address], kind, address, value);
    if (listeners & kView && watchedOutput_.load(std::memory_order_relaxed) == kAtBase)
        Show(kind, uint16_t(address - base_.load(std::memory_order_relaxed)), value);
}

void PortTap::TellOutput(uint8_t listeners, RecordedAccess::Kind kind, const OutputName& output,
                         uint16_t reg, uint8_t value) {
    if (reg >= kWatchedRegisters) return;
    if (listeners & kRecord) Record(lastOfOutput_[reg], kind, reg, value);
    if (listeners & kView && watchedOutput_.load(std::memory_order_relaxed) == output.parport)
        Show(kind, reg, value);
}

void PortTap::Record(std::atomic<uint16_t>& last, RecordedAccess::Kind kind, uint16_t address,
                     uint8_t value) {
    if (last.load(std::memory_order_relaxed) == value) return;
    last.store(value, std::memory_order_relaxed);
    ring_->Push({SteadyClockNs(), address, value, kind});
}

void PortTap::Show(RecordedAccess::Kind kind, uint16_t offset, uint8_t value) {
    if (offset >= kWatchedRegisters) return;
    if (kind == RecordedAccess::Kind::In) {
        read_[offset].store(value, std::memory_order_relaxed);
        return;
    }
    // A plain load and store, not an exchange: a locked instruction per
    // write would slow the fastest playback down. Writes to one address come
    // from one byte writer at a time.
    const uint16_t before = written_[offset].load(std::memory_order_relaxed);
    written_[offset].store(value, std::memory_order_relaxed);
    // Only a change goes to the chart: the seven-port bank writes each byte
    // to its base up to seven times, and a chart of levels needs no repeats.
    if (offset == 0 && value != before) lines_->Push({LineClock(), value});
}

void PortTap::PrinterInit(int printer) {
    if (!(listeners_.load(std::memory_order_acquire) & kRecord))
        return device_.PrinterInit(printer);
    // The reset's own writes do not pass here: its start and end stand for them.
    ring_->Push({SteadyClockNs(), uint16_t(printer), 0, RecordedAccess::Kind::ResetBegin});
    device_.PrinterInit(printer);
    ring_->Push({SteadyClockNs(), uint16_t(printer), 0, RecordedAccess::Kind::ResetEnd});
    // The reset wrote to a printer port's registers without passing here.
    ForgetValues();
}

void PortTap::ForgetValues() {
    for (std::atomic<uint16_t>& value : *last_) value.store(kUnknown, std::memory_order_relaxed);
    for (std::atomic<uint16_t>& value : lastOfOutput_)
        value.store(kUnknown, std::memory_order_relaxed);
}

void PortTap::Watch(const std::optional<OutputTarget>& output) {
    listeners_.fetch_and(uint8_t(~kView), std::memory_order_release);
    if (!output) return;
    if (!lines_) lines_ = std::make_unique<LineRing>();
    const IoBase* base = std::get_if<IoBase>(&*output);
    base_.store(base ? base->base : 0, std::memory_order_relaxed);
    watchedOutput_.store(base ? kAtBase : std::get<OutputName>(*output).parport,
                         std::memory_order_relaxed);
    ForgetRegisters();
    // Released: a writer that sees the view on also sees the output and the ring.
    listeners_.fetch_or(kView, std::memory_order_release);
    // A named output's device tells nothing it holds.
    if (!base) return;
    // After the view is on, and only where nothing came meanwhile, so that a
    // byte written since is never covered by what the device held before it.
    for (uint16_t offset = 0; offset < kWatchedRegisters; ++offset) {
        const std::optional<uint8_t> held = device_.Holds(uint16_t(base->base + offset));
        uint16_t unknown = kUnknown;
        if (held) written_[offset].compare_exchange_strong(unknown, *held);
    }
}

void PortTap::ForgetRegisters() {
    for (Registers* registers : {&written_, &read_})
        for (std::atomic<uint16_t>& value : *registers)
            value.store(kUnknown, std::memory_order_relaxed);
}

std::optional<uint8_t> PortTap::Known(const Registers& registers, uint16_t offset) const {
    if (!(listeners_.load(std::memory_order_acquire) & kView) || offset >= kWatchedRegisters)
        return std::nullopt;
    const uint16_t value = registers[offset].load(std::memory_order_relaxed);
    if (value == kUnknown) return std::nullopt;
    return uint8_t(value);
}

int64_t PortTap::LineClock() const {
    return std::min<int64_t>(SteadyClockNs() - epoch_, LineRing::kMaxTime);
}
