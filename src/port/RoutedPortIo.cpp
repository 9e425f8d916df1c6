#include "port/RoutedPortIo.h"

#include <algorithm>
#include <utility>

#include "port/PrinterInitPulse.h"
#include "port/PrinterPort.h"

namespace {

PortRoute Refusal(const PortProblem& problem) {
    return {PortRoute::Kind::Refused, {}, ProblemText(problem), problem};
}

}  // namespace

RoutedPortIo::RoutedPortIo(std::vector<ParportChannel> channels, std::unique_ptr<PortIo> raw,
                           PortProblem rawRefusal)
    : channels_(std::move(channels)),
      raw_(std::move(raw)),
      rawRefusal_(std::move(rawRefusal)),
      ways_(std::make_unique<std::array<uint8_t, 65536>>()) {
    for (size_t address = 0; address < ways_->size(); ++address) {
        const ParportChannel* channel = ChannelOf(uint16_t(address));
        uint8_t& way = (*ways_)[address];
        if (channel && channel->device)
            way = uint8_t(channel - channels_.data());
        else
            way = RawReaches(channel) ? kRaw : kRefused;
    }
}

const ParportChannel* RoutedPortIo::ChannelOf(uint16_t address) const {
    const auto channel = std::ranges::find_if(channels_, [address](const ParportChannel& c) {
        return c.listed.base != 0 && uint16_t(address - c.listed.base) <= kControlRegister;
    });
    return channel == channels_.end() ? nullptr : &*channel;
}

const ParportChannel* RoutedPortIo::ChannelNamed(const OutputName& output) const {
    const auto channel = std::ranges::find_if(channels_, [&output](const ParportChannel& c) {
        return !output.PinsOnly() && c.listed.base == 0 && c.listed.number == output.parport;
    });
    return channel == channels_.end() ? nullptr : &*channel;
}

PpdevPort& RoutedPortIo::DeviceNamed(const OutputName& output) const {
    const ParportChannel* channel = ChannelNamed(output);
    if (!channel || !channel->device) throw PortRefused(output, *RouteOfOutput(output).problem);
    return *channel->device;
}

PortRoute RoutedPortIo::RouteOfOutput(const OutputName& output) const {
    const ParportChannel* channel = ChannelNamed(output);
    if (!channel)
        return Refusal(
            {PortProblem::Cause::Other, ParportDevice(output.parport), "no such port", {}});
    if (channel->device) return {PortRoute::Kind::Ppdev, channel->device->Device(), {}};
    return Refusal(channel->problem);
}

// The device of a port without an address numbers its registers from 0.
uint8_t RoutedPortIo::OutputIn(const OutputName& output, uint16_t reg) {
    return DeviceNamed(output).In(reg);
}

void RoutedPortIo::OutputOut(const OutputName& output, uint16_t reg, uint8_t value) {
    DeviceNamed(output).Out(reg, value);
}

PortRoute RoutedPortIo::RouteOf(uint16_t address) const {
    const ParportChannel* channel = ChannelOf(address);
    if (channel && channel->device) return {PortRoute::Kind::Ppdev, channel->device->Device(), {}};
    if (RawReaches(channel)) {
        if (!channel) return {PortRoute::Kind::Raw, {}, {}};
        return {PortRoute::Kind::Raw, {}, {}, channel->problem};
    }
    return Refusal(channel ? channel->problem : rawRefusal_);
}

bool RoutedPortIo::RawReaches(const ParportChannel* channel) const {
    return raw_ && (!channel || !channel->held);
}

std::vector<ListedParport> RoutedPortIo::Parports() const {
    std::vector<ListedParport> listed;
    for (const ParportChannel& channel : channels_) listed.push_back(channel.listed);
    return listed;
}

PortIo& RoutedPortIo::WayTo(uint16_t base, uint16_t count) {
    for (uint16_t offset = 0; offset < count; ++offset)
        if ((*ways_)[uint16_t(base + offset)] != kRaw) return *this;
    return raw_->WayTo(base, count);
}

void RoutedPortIo::Refuse(uint16_t address) const {
    throw PortRefused(address, *RouteOf(address).problem);
}

uint8_t RoutedPortIo::PortIn(uint16_t address) {
    const uint8_t way = (*ways_)[address];
    if (way == kRaw) return raw_->PortIn(address);
    if (way == kRefused) Refuse(address);
    return channels_[way].device->In(address);
}

void RoutedPortIo::PortOut(uint16_t address, uint8_t value) {
    const uint8_t way = (*ways_)[address];
    if (way == kRaw)
        raw_->PortOut(address, value);
    else if (way == kRefused)
        Refuse(address);
    else
        channels_[way].device->Out(address, value);
}

void RoutedPortIo::PrinterInit(int printer) {
    const auto channel = std::ranges::find(channels_, printer,
                                           [](const ParportChannel& c) { return c.listed.number; });
    if (channel == channels_.end()) return;
    if (channel->listed.base != 0) return PulsePrinterInit(*this, channel->listed.base);
    // Refused, as an access to its registers, where its device was not had.
    PulsePrinterInit(DeviceNamed({uint8_t(printer)}));
}
