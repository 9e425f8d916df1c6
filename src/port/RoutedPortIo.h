#pragma once

#include <memory>
#include <string>
#include <vector>

#include "port/PortIo.h"
#include "port/PpdevPort.h"

// A port the kernel lists, with its ppdev device when the program could
// claim it, or why it could not.
struct ParportChannel {
    int number;
    uint16_t base;
    std::unique_ptr<PpdevPort> device;
    std::string failure;
};

// Sends each access the way that reaches its address: the registers of a
// claimed port through its ppdev device, every other address through raw
// port I/O where the kernel granted it, and where neither applies, refuses
// with the reason.
class RoutedPortIo : public PortIo {
public:
    // `raw` is null where the kernel refused raw port I/O.
    RoutedPortIo(std::vector<ParportChannel> channels, std::unique_ptr<PortIo> raw);

    uint8_t PortIn(uint16_t address) override;
    void PortOut(uint16_t address, uint8_t value) override;
    // Printer n is parportN; a port the kernel does not list is no port.
    void PrinterInit(int printer) override;
    PortRoute RouteOf(uint16_t address) const override;

private:
    // The listed port whose registers include `address`.
    const ParportChannel* ChannelOf(uint16_t address) const;
    [[noreturn]] void Refuse(uint16_t address) const;

    std::vector<ParportChannel> channels_;
    std::unique_ptr<PortIo> raw_;
};
