#include "gpio/GpioPortIo.h"

#include <algorithm>

#include "gpio/GpioLineText.h"
#include "gpio/GpioRefusalText.h"
#include "port/PrinterPort.h"

GpioPortIo::GpioPortIo(std::unique_ptr<PortIo> ports, std::shared_ptr<GpioCalls> calls)
    : PortsBeside(std::move(ports)), calls_(std::move(calls)) {}

std::optional<uint8_t> GpioPortIo::GpioIndexOf(const GpioLineSet& set) const {
    const std::lock_guard hold(lock_);
    const auto known = std::ranges::find(sets_, set, &Held::set);
    if (known != sets_.end()) return uint8_t(known - sets_.begin());
    if (sets_.size() > UINT8_MAX) return std::nullopt;
    sets_.push_back({set, nullptr, false, {}});
    return uint8_t(sets_.size() - 1);
}

void GpioPortIo::ReleaseOutputs() {
    {
        const std::lock_guard hold(lock_);
        for (Held& held : sets_) {
            held.lines.reset();
            held.refusal.reset();
        }
    }
    ports_->ReleaseOutputs();
}

void GpioPortIo::Request(Held& held, bool asOutputs) const {
    if (held.refusal || (held.lines && held.output == asOutputs)) return;
    // The kernel turns no line while another request holds it.
    held.lines.reset();
    auto result = calls_->Request(held.set, asOutputs);
    if (auto* lines = std::get_if<std::unique_ptr<GpioLines>>(&result)) {
        held.lines = std::move(*lines);
        held.output = asOutputs;
    } else {
        held.refusal = std::get<GpioRefusal>(result);
    }
}

GpioLines& GpioPortIo::LinesOf(const OutputName& output, uint16_t reg, bool asOutputs) const {
    if (output.board >= sets_.size() || reg != kDataRegister) NoSuchOutput(output);
    Held& held = sets_[output.board];
    Request(held, asOutputs);
    if (held.refusal) throw PortError(output, GpioRefusalText(held.set.chip, *held.refusal));
    return *held.lines;
}

uint8_t GpioPortIo::OutputIn(const OutputName& output, uint16_t reg) {
    if (!output.IsGpio()) return ports_->OutputIn(output, reg);
    const std::lock_guard hold(lock_);
    const std::optional<uint8_t> lines = LinesOf(output, reg, false).Get();
    if (!lines) throw PortGone(output, kGpioGone);
    return *lines;
}

void GpioPortIo::OutputOut(const OutputName& output, uint16_t reg, uint8_t value) {
    if (!output.IsGpio()) return ports_->OutputOut(output, reg, value);
    const std::lock_guard hold(lock_);
    if (!LinesOf(output, reg, true).Set(value)) throw PortGone(output, kGpioGone);
}

PortRoute GpioPortIo::RouteOfOutput(const OutputName& output) const {
    if (!output.IsGpio()) return ports_->RouteOfOutput(output);
    const std::lock_guard hold(lock_);
    if (output.board >= sets_.size()) return PortIo::RouteOfOutput(output);
    Held& held = sets_[output.board];
    const bool wasHeld = bool(held.lines);
    Request(held, wasHeld && held.output);
    if (held.refusal)
        return {PortRoute::Kind::Refused, {}, GpioRefusalText(held.set.chip, *held.refusal)};
    // Asked for only to tell, the lines go back at once.
    if (!wasHeld) held.lines.reset();
    return {PortRoute::Kind::Gpio, GpioLinesName(held.set, calls_->Chips()), {}};
}
