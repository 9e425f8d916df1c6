#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "port/ParportFiles.h"
#include "port/RoutedPortIo.h"

// The ppdev way without the kernel: every call answered at once, so that
// what remains is the program's own part of an access (routing, the device's
// register map, the file seam). On a USB cable the kernel's part is a USB
// transfer instead, which this leaves out.
class AnsweringFiles : public ParportFiles {
public:
    int Open(const std::string&) override { return 3; }
    int Ioctl(int, unsigned long, void*) override { return 0; }
    void Close(int) override {}
};

// Raw port I/O cannot run here without touching real ports; this stands in
// for its part in the program (a virtual call and one byte moved), without
// the bus cycle of a real in or out instruction.
class MemoryPortIo : public PortIo {
public:
    uint8_t PortIn(uint16_t address) override { return registers_[address]; }
    void PortOut(uint16_t address, uint8_t value) override { registers_[address] = value; }
    void PrinterInit(int) override {}
    PortRoute RouteOf(uint16_t) const override { return {PortRoute::Kind::Raw, {}, {}}; }

private:
    std::array<volatile uint8_t, 65536> registers_{};
};

// Printer port 0 at 378h claimed through ppdev on `files`.
inline std::unique_ptr<PortIo> PpdevThrough(std::shared_ptr<ParportFiles> files) {
    std::vector<ParportChannel> channels;
    channels.push_back(
        {{0, 0x378}, std::make_unique<PpdevPort>(std::move(files), "/dev/null", 0x378), {}});
    return std::make_unique<RoutedPortIo>(std::move(channels), nullptr);
}

// Printer port 0 at 378h listed but not claimed, every address reached by
// raw port I/O through the stand-in, as where ppdev is not loaded.
inline std::unique_ptr<PortIo> RawThroughStandIn() {
    std::vector<ParportChannel> channels;
    channels.push_back({{0, 0x378}, nullptr, {}});
    return std::make_unique<RoutedPortIo>(std::move(channels), std::make_unique<MemoryPortIo>());
}
