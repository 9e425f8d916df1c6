#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "ftdi/FtdiBoard.h"

// Why a board could not be opened, as libftdi and libusb tell it.
struct FtdiRefusal {
    enum class Cause {
        NoPermission,  // its device node is not this user's to open
        Held,          // another program claimed its interface
        NoBitbang,     // the chip has no bit-bang mode
        Gone,          // it left the bus
        Other,
    };
    Cause cause = Cause::Other;
    std::string text;  // libftdi's own words
};

// A board's channel opened with every pin an output in asynchronous
// bit-bang: a byte written is the pins' next state.
class FtdiChannel {
public:
    virtual ~FtdiChannel() = default;
    // False where the board no longer takes bytes (unplugged).
    virtual bool Write(const uint8_t* bytes, int count) = 0;
    // The pins' state now; none where the board no longer answers.
    virtual std::optional<uint8_t> ReadPins() = 0;
    // ftdi_set_baudrate in bit-bang: `baud` bytes a second asked for, as
    // FtdiRate::baud; false where the chip refused it or left.
    virtual bool SetBaudRate(int baud) = 0;
    // ftdi_tcoflush: the bytes written and not yet on the pins dropped;
    // false where the board no longer answers.
    virtual bool PurgeOut() = 0;
};

// The calls to libftdi that the program makes, so that a test can answer
// them without a USB device.
class FtdiCalls {
public:
    virtual ~FtdiCalls() = default;
    // Every FTDI board on the bus, each channel of a chip a board.
    virtual std::vector<FtdiBoard> Find() = 0;
    // Opens a board found by Find, detaching the kernel's serial driver
    // while the program holds it.
    virtual std::variant<std::unique_ptr<FtdiChannel>, FtdiRefusal> Open(
        const FtdiBoard& board) = 0;
};

// The calls through libftdi and libusb.
std::shared_ptr<FtdiCalls> SystemFtdiCalls();
