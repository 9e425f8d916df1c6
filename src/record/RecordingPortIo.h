#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>

#include "port/PortIo.h"
#include "record/AccessRing.h"

// Passes every access on to `device` and, while recording, puts it with its
// time into the ring once the device has done it. Only what changes an
// address is put there: a value written or read again unchanged changes no
// line, and leaving it out keeps the clock and the ring off the fastest
// play's path. Asking for a route or the listed ports is no access.
class RecordingPortIo : public PortIo {
public:
    explicit RecordingPortIo(PortIo& device);

    PortIo& Device() const { return device_; }

    uint8_t PortIn(uint16_t address) override;
    void PortOut(uint16_t address, uint8_t value) override;
    void PrinterInit(int printer) override;
    PortRoute RouteOf(uint16_t address) const override { return device_.RouteOf(address); }
    std::vector<ListedParport> Parports() const override { return device_.Parports(); }

    // From the thread that owns the port, while no recording is on and
    // nothing takes from the ring: what every address holds is unknown
    // again, and from now on the ring, made on the first start and emptied,
    // takes the accesses. It outlives every recording, since a worker may
    // still be pushing when one stops.
    AccessRing& StartRecording();
    void StopRecording() { recording_.store(false, std::memory_order_relaxed); }

private:
    void Note(RecordedAccess::Kind kind, uint16_t address, uint8_t value);
    void ForgetValues();

    static constexpr uint16_t kUnknown = 0x100;

    PortIo& device_;
    std::unique_ptr<AccessRing> ring_;
    std::atomic<bool> recording_{false};
    // What each address got or gave last while recording.
    std::unique_ptr<std::array<std::atomic<uint16_t>, 65536>> last_;
};
