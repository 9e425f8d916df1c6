#pragma once

#include <memory>
#include <mutex>
#include <vector>

#include "gpio/GpioCalls.h"
#include "port/PortsBeside.h"

// Eight lines of a GPIO chip as a named output, beside every other way to
// the ports. The lines are requested at their first access, as outputs to be
// written and as inputs to be read, and held until ReleaseOutputs or the
// end of this, when the kernel has them back.
class GpioPortIo : public PortsBeside {
public:
    GpioPortIo(std::unique_ptr<PortIo> ports, std::shared_ptr<GpioCalls> calls);

    // The set's one register, data, is its eight lines: written, all eight
    // set in one call; read, all eight read.
    uint8_t OutputIn(const OutputName& output, uint16_t reg) override;
    void OutputOut(const OutputName& output, uint16_t reg, uint8_t value) override;
    // Requests the lines where they were not held, as inputs, which drive
    // nothing, to tell whether they are to be had, and gives them back.
    PortRoute RouteOfOutput(const OutputName& output) const override;
    std::vector<GpioChip> GpioChips() const override { return calls_->Chips(); }
    std::optional<uint8_t> GpioIndexOf(const GpioLineSet& set) const override;
    void ReleaseOutputs() override;

private:
    struct Held {
        GpioLineSet set;
        std::unique_ptr<GpioLines> lines;
        bool output = false;
        std::optional<GpioRefusal> refusal;
    };
    // Under lock_: the set's lines, requested now in that direction where
    // they were not; PortError where they cannot be had.
    GpioLines& LinesOf(const OutputName& output, uint16_t reg, bool asOutputs) const;
    // Under lock_: requests the lines in that direction where they are not
    // held so and no refusal stands.
    void Request(Held& held, bool asOutputs) const;

    const std::shared_ptr<GpioCalls> calls_;
    mutable std::mutex lock_;
    mutable std::vector<Held> sets_;
};
