#pragma once

#include <memory>
#include <mutex>
#include <vector>

#include "ftdi/ChipStream.h"
#include "ftdi/FtdiCalls.h"
#include "port/PortsBeside.h"

// The FTDI boards on the bus as named outputs, beside every other way to the
// ports. A board is opened at its first access, so that
// the kernel's serial driver keeps every board the user does not play to;
// once opened, the program holds it until it ends.
class FtdiPortIo : public PortsBeside {
public:
    // `proc` is where the holders of a held board are looked up.
    FtdiPortIo(std::unique_ptr<PortIo> ports, std::shared_ptr<FtdiCalls> calls,
               std::string proc = "/proc");

    // A board's one register, data, is its pins: written, their new state;
    // read, their state now.
    uint8_t OutputIn(const OutputName& output, uint16_t reg) override;
    void OutputOut(const OutputName& output, uint16_t reg, uint8_t value) override;
    // Opens the board where it was not yet, to tell whether it is to be had.
    PortRoute RouteOfOutput(const OutputName& output) const override;
    std::vector<FtdiBoard> Boards() const override;
    // The board's channel as a stream, opened now where it was not; it lives
    // as long as this, and its calls take the lock as every access does.
    ChipStream* StreamTo(const OutputName& output) override;

private:
    class Stream;
    struct Opened {
        FtdiBoard board;
        std::unique_ptr<FtdiChannel> channel;
        std::optional<FtdiRefusal> refusal;
        std::string refusalText;
        std::shared_ptr<Stream> stream;
    };
    // The board's channel, opened now where it was not; PortRefused or
    // PortError where it cannot be had.
    FtdiChannel& ChannelOf(const OutputName& output, uint16_t reg) const;
    // Under lock_: opens the board if no attempt stands.
    void TryOpen(Opened& opened) const;

    std::shared_ptr<FtdiCalls> calls_;
    const std::string proc_;
    // Taken by every access to a board: a USB transfer costs far more.
    mutable std::mutex lock_;
    mutable std::vector<Opened> boards_;
};
