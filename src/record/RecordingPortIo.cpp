#include "record/RecordingPortIo.h"

#include "port/Timing.h"

RecordingPortIo::RecordingPortIo(PortIo& device) : device_(device) {}

AccessRing& RecordingPortIo::StartRecording() {
    if (!ring_) {
        ring_ = std::make_unique<AccessRing>();
        last_ = std::make_unique<std::array<std::atomic<uint16_t>, 65536>>();
    }
    // What a worker pushed after the last recording stopped.
    std::vector<RecordedAccess> late;
    ring_->TakeAll(late);
    ForgetValues();
    // Released: a thread that sees the recording on also sees the ring.
    recording_.store(true, std::memory_order_release);
    return *ring_;
}

void RecordingPortIo::Note(RecordedAccess::Kind kind, uint16_t address, uint8_t value) {
    if (!recording_.load(std::memory_order_acquire)) return;
    std::atomic<uint16_t>& last = (*last_)[address];
    if (last.load(std::memory_order_relaxed) == value) return;
    last.store(value, std::memory_order_relaxed);
    ring_->Push({SteadyClockNs(), address, value, kind});
}

uint8_t RecordingPortIo::PortIn(uint16_t address) {
    const uint8_t value = device_.PortIn(address);
    Note(RecordedAccess::Kind::In, address, value);
    return value;
}

void RecordingPortIo::PortOut(uint16_t address, uint8_t value) {
    device_.PortOut(address, value);
    Note(RecordedAccess::Kind::Out, address, value);
}

void RecordingPortIo::PrinterInit(int printer) {
    if (!recording_.load(std::memory_order_acquire)) return device_.PrinterInit(printer);
    // The reset's own writes do not pass here: its start and end stand for them.
    ring_->Push({SteadyClockNs(), uint16_t(printer), 0, RecordedAccess::Kind::ResetBegin});
    device_.PrinterInit(printer);
    ring_->Push({SteadyClockNs(), uint16_t(printer), 0, RecordedAccess::Kind::ResetEnd});
    // The reset wrote to a printer port's registers without passing here.
    ForgetValues();
}

void RecordingPortIo::ForgetValues() {
    for (std::atomic<uint16_t>& value : *last_) value.store(kUnknown, std::memory_order_relaxed);
}
