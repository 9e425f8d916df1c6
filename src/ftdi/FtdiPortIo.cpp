#include "ftdi/FtdiPortIo.h"

#include "ftdi/FtdiRefusalText.h"
#include "port/PrinterPort.h"

class FtdiPortIo::Stream final : public ChipStream {
public:
    Stream(const FtdiPortIo& boards, const OutputName& output) : boards_(boards), output_(output) {}
    std::string Chip() const override { return Board().chip; }
    char Channel() const override { return Board().channel; }
    void SetBaudRate(int baud) override {
        Call([baud](FtdiChannel& channel) { return channel.SetBaudRate(baud); });
    }
    void Write(const uint8_t* bytes, int count) override {
        Call([&](FtdiChannel& channel) { return channel.Write(bytes, count); });
    }
    void Purge() override {
        Call([](FtdiChannel& channel) { return channel.PurgeOut(); });
    }

private:
    const FtdiBoard& Board() const { return boards_.boards_[output_.board].board; }
    template <typename Calling>
    void Call(Calling calling) {
        const std::lock_guard hold(boards_.lock_);
        if (!calling(boards_.ChannelOf(output_, kDataRegister))) throw PortGone(output_, kFtdiGone);
    }

    const FtdiPortIo& boards_;
    const OutputName output_;
};

FtdiPortIo::FtdiPortIo(std::unique_ptr<PortIo> ports, std::shared_ptr<FtdiCalls> calls,
                       std::string proc)
    : PortsBeside(std::move(ports)), calls_(std::move(calls)), proc_(std::move(proc)) {
    for (FtdiBoard& board : calls_->Find())
        boards_.push_back({std::move(board), nullptr, {}, {}, nullptr});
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

ChipStream* FtdiPortIo::StreamTo(const OutputName& output) {
    if (!output.IsFtdi()) return ports_->StreamTo(output);
    if (output.board >= boards_.size()) return nullptr;
    const std::lock_guard hold(lock_);
    Opened& opened = boards_[output.board];
    TryOpen(opened);
    if (opened.refusal) return nullptr;
    if (!opened.stream) opened.stream = std::make_shared<Stream>(*this, output);
    return opened.stream.get();
}
