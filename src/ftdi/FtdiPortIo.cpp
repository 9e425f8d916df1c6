#include "ftdi/FtdiPortIo.h"

#include "ftdi/FtdiRefusalText.h"
#include "port/PrinterPort.h"

FtdiPortIo::FtdiPortIo(std::unique_ptr<PortIo> ports, std::shared_ptr<FtdiCalls> calls,
                       std::string proc)
    : PortsBeside(std::move(ports)), calls_(std::move(calls)), proc_(std::move(proc)) {
    for (FtdiBoard& board : calls_->Find()) boards_.push_back({std::move(board), nullptr, {}, {}});
}

std::vector<FtdiBoard> FtdiPortIo::Boards() const {
    std::vector<FtdiBoard> boards;
    for (const Opened& opened : boards_) boards.push_back(opened.board);
    return boards;
}

void FtdiPortIo::TryOpen(Opened& opened) const {
    if (opened.channel || opened.refusal) return;
    auto result = calls_->Open(opened.board);
    if (auto* channel = std::get_if<std::unique_ptr<FtdiChannel>>(&result))
        opened.channel = std::move(*channel);
    else
        opened.refusal = std::get<FtdiRefusal>(result);
    if (!opened.refusal) return;
    // The kernel tells who has the board's node open, whoever claimed it.
    const bool held = opened.refusal->cause == FtdiRefusal::Cause::Held;
    opened.refusalText = FtdiRefusalText(
        opened.board, *opened.refusal,
        held ? NodeHolders(proc_, opened.board.DeviceNode()) : std::vector<std::string>{});
}

FtdiChannel& FtdiPortIo::ChannelOf(const OutputName& output, uint16_t reg) const {
    if (output.board >= boards_.size() || reg != kDataRegister) NoSuchOutput(output);
    Opened& opened = boards_[output.board];
    TryOpen(opened);
    if (opened.refusal) throw PortError(output, opened.refusalText);
    return *opened.channel;
}

uint8_t FtdiPortIo::OutputIn(const OutputName& output, uint16_t reg) {
    if (!output.IsFtdi()) return ports_->OutputIn(output, reg);
    const std::lock_guard hold(lock_);
    const std::optional<uint8_t> pins = ChannelOf(output, reg).ReadPins();
    if (!pins) throw PortGone(output, kFtdiGone);
    return *pins;
}

void FtdiPortIo::OutputOut(const OutputName& output, uint16_t reg, uint8_t value) {
    if (!output.IsFtdi()) return ports_->OutputOut(output, reg, value);
    const std::lock_guard hold(lock_);
    if (!ChannelOf(output, reg).Write(&value, 1)) throw PortGone(output, kFtdiGone);
}

PortRoute FtdiPortIo::RouteOfOutput(const OutputName& output) const {
    if (!output.IsFtdi()) return ports_->RouteOfOutput(output);
    if (output.board >= boards_.size()) return PortIo::RouteOfOutput(output);
    const std::lock_guard hold(lock_);
    Opened& opened = boards_[output.board];
    TryOpen(opened);
    if (opened.refusal) return {PortRoute::Kind::Refused, {}, opened.refusalText};
    return {PortRoute::Kind::Usb, FtdiBoardName(opened.board), {}};
}
