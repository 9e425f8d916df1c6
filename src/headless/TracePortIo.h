#pragma once

#include <memory>

#include "headless/TraceOutput.h"
#include "port/PortIo.h"

// Passes every access on to `device` and traces it on `out`, one line each,
// once the device has done it: "out 378 5A", "in 379 -> 80", "init 0"; a
// named output's register after its name: "out parport2+0 5A".
// Addresses are hexadecimal without leading zeros, values two hexadecimal
// digits, all upper case; printers are numbered in decimal. Asking for an
// address's route is no access and traces nothing. The callers never access
// the port from two threads at once, so the lines come in access order.
class TracePortIo : public PortIo {
public:
    TracePortIo(std::unique_ptr<PortIo> device, TraceOutput& out);

    uint8_t PortIn(uint16_t address) override;
    void PortOut(uint16_t address, uint8_t value) override;
    void PrinterInit(int printer) override;
    PortRoute RouteOf(uint16_t address) const override { return device_->RouteOf(address); }
    uint8_t OutputIn(const OutputName& output, uint16_t reg) override;
    void OutputOut(const OutputName& output, uint16_t reg, uint8_t value) override;
    PortRoute RouteOfOutput(const OutputName& output) const override {
        return device_->RouteOfOutput(output);
    }
    std::vector<ListedParport> Parports() const override { return device_->Parports(); }
    std::vector<FtdiBoard> Boards() const override { return device_->Boards(); }
    std::vector<GpioChip> GpioChips() const override { return device_->GpioChips(); }
    std::optional<uint8_t> GpioIndexOf(const GpioLineSet& set) const override {
        return device_->GpioIndexOf(set);
    }
    void ReleaseOutputs() override { device_->ReleaseOutputs(); }
    ChipStream* StreamTo(const OutputName& output) override { return device_->StreamTo(output); }

private:
    template <typename... Values>
    void Trace(const char* format, Values... values);

    std::unique_ptr<PortIo> device_;
    TraceOutput& out_;
};
