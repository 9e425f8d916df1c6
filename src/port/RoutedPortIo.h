#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "port/PortIo.h"
#include "port/PpdevPort.h"

// A port the kernel lists, reached at its base or, without one, by its name
// (see OutputName), with its ppdev device when the program could claim it,
// or why it could not.
struct ParportChannel {
    ListedParport listed;
    std::unique_ptr<PpdevPort> device;
    PortProblem problem;
    // A driver or program has the port: raw port I/O must not write to it
    // behind that one's back.
    bool held = false;
};

// Sends each access the way that reaches its address: the registers of a
// claimed port through its ppdev device, every other address through raw
// port I/O where the kernel granted it, and where neither applies, refuses
// with the reason. A listed port that is held by another is never reached by
// raw port I/O; one without an address is reached through its device alone,
// by its name.
class RoutedPortIo : public PortIo {
public:
    // `raw` is null where the kernel refused raw port I/O, for `rawRefusal`.
    RoutedPortIo(std::vector<ParportChannel> channels, std::unique_ptr<PortIo> raw,
                 PortProblem rawRefusal = {});

    uint8_t PortIn(uint16_t address) override;
    void PortOut(uint16_t address, uint8_t value) override;
    // Printer n is parportN; a port the kernel does not list is no port.
    void PrinterInit(int printer) override;
    PortRoute RouteOf(uint16_t address) const override;
    uint8_t OutputIn(const OutputName& output, uint16_t reg) override;
    void OutputOut(const OutputName& output, uint16_t reg, uint8_t value) override;
    PortRoute RouteOfOutput(const OutputName& output) const override;
    std::vector<ListedParport> Parports() const override;
    // Raw port I/O's way where it reaches every one of the addresses; this
    // where any goes through a device or is refused.
    PortIo& WayTo(uint16_t base, uint16_t count) override;

private:
    // The listed port with a base whose registers include `address`.
    const ParportChannel* ChannelOf(uint16_t address) const;
    // The listed port without an address that `output` names.
    const ParportChannel* ChannelNamed(const OutputName& output) const;
    // Its claimed device; PortRefused where it has none.
    PpdevPort& DeviceNamed(const OutputName& output) const;
    // Raw port I/O is granted and may reach the address of `channel` (none:
    // an address of no listed port).
    bool RawReaches(const ParportChannel* channel) const;
    [[noreturn]] void Refuse(uint16_t address) const;

    // Each address's way, worked out once from the channels, which never
    // change: an access then costs one look-up rather than a search of the
    // channels. A channel's index (the kernel lists at most 16 ports), or
    // one of these.
    static constexpr uint8_t kRaw = 0xFE;
    static constexpr uint8_t kRefused = 0xFF;

    std::vector<ParportChannel> channels_;
    std::unique_ptr<PortIo> raw_;
    PortProblem rawRefusal_;
    std::unique_ptr<std::array<uint8_t, 65536>> ways_;
};
