#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>

#include "output/OutputTarget.h"
#include "port/LineRing.h"
#include "port/PortIo.h"
#include "record/AccessRing.h"

// What the port got, taken on the way to it: every access is passed on to
// `device` and, once the device has done it, told to whoever listens, on any
// way to a port. Two may listen: a record, which gets each access that
// changes an address with its time in a ring, and a view, which gets what
// the registers of one output were last written and read and a ring of the
// changes of its first. A named output's accesses go to the record by its
// registers' numbers, as if its base were 0. While neither listens an access
// costs one load of a flag.
// Asking for a route or the listed ports is no access.
class PortTap : public PortIo {
public:
    // The registers a view watches from its base: a printer port's three or
    // a bank's seven ports and its configuration register.
    static constexpr uint16_t kWatchedRegisters = 8;

    explicit PortTap(PortIo& device);

    PortIo& Device() const { return device_; }

    uint8_t PortIn(uint16_t address) override;
    void PortOut(uint16_t address, uint8_t value) override;
    void PrinterInit(int printer) override;
    PortRoute RouteOf(uint16_t address) const override { return device_.RouteOf(address); }
    std::vector<ListedParport> Parports() const override { return device_.Parports(); }
    std::vector<FtdiBoard> Boards() const override { return device_.Boards(); }
    std::vector<GpioChip> GpioChips() const override { return device_.GpioChips(); }
    std::optional<uint8_t> GpioIndexOf(const GpioLineSet& set) const override {
        return device_.GpioIndexOf(set);
    }
    void ReleaseOutputs() override { device_.ReleaseOutputs(); }
    ChipStream* StreamTo(const OutputName& output) override { return device_.StreamTo(output); }
    std::optional<uint8_t> Holds(uint16_t address) const override { return device_.Holds(address); }
    // While nothing listens, the device's way: what is not heard need not
    // pass here. While something listens, this.
    PortIo& WayTo(uint16_t base, uint16_t count) override;
    uint8_t OutputIn(const OutputName& output, uint16_t reg) override;
    void OutputOut(const OutputName& output, uint16_t reg, uint8_t value) override;
    PortRoute RouteOfOutput(const OutputName& output) const override {
        return device_.RouteOfOutput(output);
    }

    // From the thread that owns the port, while no recording is on and
    // nothing takes from the ring: what every address holds is unknown
    // again, and from now on the ring, made on the first start and emptied,
    // takes the accesses. It outlives every recording, since a worker may
    // still be pushing when one stops.
    AccessRing& StartRecording();
    void StopRecording() { listeners_.fetch_and(uint8_t(~kRecord), std::memory_order_release); }

    // From one thread, the view's: from now on the registers of `output` are
    // watched, an I/O base's starting from what the device tells it holds
    // (unknown on a real port until the program writes or reads them), and
    // each write that changes the first of them is put in Lines() with its
    // time on LineClock(); none: nothing is watched.
    void Watch(const std::optional<OutputTarget>& output);
    // What the watched register `offset` from the base got or gave last;
    // none while unknown or nothing is watched.
    std::optional<uint8_t> Written(uint16_t offset) const { return Known(written_, offset); }
    std::optional<uint8_t> Read(uint16_t offset) const { return Known(read_, offset); }
    // Null until something was watched.
    const LineRing* Lines() const { return lines_.get(); }
    // Nanoseconds since the tap was made.
    int64_t LineClock() const;

private:
    static constexpr uint8_t kRecord = 1;
    static constexpr uint8_t kView = 2;
    static constexpr uint16_t kUnknown = 0x100;
    using Registers = std::array<std::atomic<uint16_t>, kWatchedRegisters>;

    // An access while something listens: the device's, then the listeners'.
    uint8_t HeardIn(uint8_t listeners, uint16_t address);
    void HeardOut(uint8_t listeners, uint16_t address, uint8_t value);

    // The watched output is an I/O base.
    static constexpr int kAtBase = -1;

    void Tell(uint8_t listeners, RecordedAccess::Kind kind, uint16_t address, uint8_t value);
    void TellOutput(uint8_t listeners, RecordedAccess::Kind kind, const OutputName& output,
                    uint16_t reg, uint8_t value);
    void Record(std::atomic<uint16_t>& last, RecordedAccess::Kind kind, uint16_t address,
                uint8_t value);
    void Show(RecordedAccess::Kind kind, uint16_t offset, uint8_t value);
    void ForgetValues();
    // What the watched registers got and gave is unknown.
    void ForgetRegisters();
    std::optional<uint8_t> Known(const Registers& registers, uint16_t offset) const;

    PortIo& device_;
    std::atomic<uint8_t> listeners_{0};

    std::unique_ptr<AccessRing> ring_;
    // What each address got or gave last while recording.
    std::unique_ptr<std::array<std::atomic<uint16_t>, 65536>> last_;
    // The same for a named output's registers.
    std::array<std::atomic<uint16_t>, kWatchedRegisters> lastOfOutput_;

    std::atomic<uint16_t> base_{0};
    // The number of the watched named output's port, or kAtBase.
    std::atomic<int> watchedOutput_{kAtBase};
    Registers written_;
    Registers read_;
    // Made on the first watch: only a view that shows it pays for it.
    std::unique_ptr<LineRing> lines_;
    const int64_t epoch_;
};
