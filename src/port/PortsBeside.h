#pragma once

#include <memory>

#include "port/PortIo.h"

// Named outputs beside every other way to the ports, which `ports` keeps:
// each call passes to those unless the outputs' own layer serves it.
class PortsBeside : public PortIo {
public:
    explicit PortsBeside(std::unique_ptr<PortIo> ports) : ports_(std::move(ports)) {}

    uint8_t PortIn(uint16_t address) override { return ports_->PortIn(address); }
    void PortOut(uint16_t address, uint8_t value) override { ports_->PortOut(address, value); }
    void PrinterInit(int printer) override { ports_->PrinterInit(printer); }
    PortRoute RouteOf(uint16_t address) const override { return ports_->RouteOf(address); }
    uint8_t OutputIn(const OutputName& output, uint16_t reg) override {
        return ports_->OutputIn(output, reg);
    }
    void OutputOut(const OutputName& output, uint16_t reg, uint8_t value) override {
        ports_->OutputOut(output, reg, value);
    }
    PortRoute RouteOfOutput(const OutputName& output) const override {
        return ports_->RouteOfOutput(output);
    }
    std::vector<ListedParport> Parports() const override { return ports_->Parports(); }
    std::vector<FtdiBoard> Boards() const override { return ports_->Boards(); }
    std::vector<GpioChip> GpioChips() const override { return ports_->GpioChips(); }
    std::optional<uint8_t> GpioIndexOf(const GpioLineSet& set) const override {
        return ports_->GpioIndexOf(set);
    }
    void ReleaseOutputs() override { ports_->ReleaseOutputs(); }
    ChipStream* StreamTo(const OutputName& output) override { return ports_->StreamTo(output); }
    std::optional<uint8_t> Holds(uint16_t address) const override { return ports_->Holds(address); }
    // A byte to an I/O base never reaches a named output: the way behind
    // serves it.
    PortIo& WayTo(uint16_t base, uint16_t count) override { return ports_->WayTo(base, count); }

protected:
    const std::unique_ptr<PortIo> ports_;
};
