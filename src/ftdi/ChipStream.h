#pragma once

#include <cstdint>
#include <string>

// A board that sets its pins from a buffer of its own at its own clock's
// rate, for a play that the chip times rather than the host. Each call
// throws PortGone where the board left the bus, PortError where it failed.
class ChipStream {
public:
    virtual ~ChipStream() = default;
    // FtdiBoard::chip and its channel, which the rate's divisor is for.
    virtual std::string Chip() const = 0;
    virtual char Channel() const = 0;
    // ftdi_set_baudrate: `baud` bytes a second asked for (FtdiRate::baud).
    virtual void SetBaudRate(int baud) = 0;
    // The bytes to the chip's buffer, returning once it took them.
    virtual void Write(const uint8_t* bytes, int count) = 0;
    // What the chip holds and has not yet set on its pins, dropped.
    virtual void Purge() = 0;
};
