#include "port/RoutedPortIo.h"

#include <algorithm>
#include <utility>

#include "port/PrinterInitPulse.h"
#include "port/PrinterPort.h"

namespace {
const char* const kNoRawIo =
    "raw port I/O not granted (needs cap_sys_rawio, or a kernel without lockdown)";
}  // namespace

RoutedPortIo::RoutedPortIo(std::vector<ParportChannel> channels, std::unique_ptr<PortIo> raw)
    : channels_(std::move(channels)), raw_(std::move(raw)) {}

const ParportChannel* RoutedPortIo::ChannelOf(uint16_t address) const {
    const auto channel = std::ranges::find_if(channels_, [address](const ParportChannel& c) {
        return uint16_t(address - c.base) <= kControlRegister;
    });
    return channel == channels_.end() ? nullptr : &*channel;
}

PortRoute RoutedPortIo::RouteOf(uint16_t address) const {
    const ParportChannel* channel = ChannelOf(address);
    if (channel && channel->device) return {PortRoute::Kind::Ppdev, channel->device->Device(), {}};
    if (raw_) return {PortRoute::Kind::Raw, {}, {}};
    return {PortRoute::Kind::Refused, {}, channel ? channel->failure : kNoRawIo};
}

void RoutedPortIo::Refuse(uint16_t address) const {
    throw PortError(address, RouteOf(address).refusal);
}

uint8_t RoutedPortIo::PortIn(uint16_t address) {
    const ParportChannel* channel = ChannelOf(address);
    if (channel && channel->device) return channel->device->In(address);
    if (raw_) return raw_->PortIn(address);
    Refuse(address);
}

void RoutedPortIo::PortOut(uint16_t address, uint8_t value) {
    const ParportChannel* channel = ChannelOf(address);
    if (channel && channel->device)
        channel->device->Out(address, value);
    else if (raw_)
        raw_->PortOut(address, value);
    else
        Refuse(address);
}

void RoutedPortIo::PrinterInit(int printer) {
    const auto channel = std::ranges::find(channels_, printer, &ParportChannel::number);
    if (channel != channels_.end()) PulsePrinterInit(*this, channel->base);
}
