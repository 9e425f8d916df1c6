#pragma once

#include <cstdint>
#include <string>

// One FTDI chip's channel found on the USB bus: a chip of one channel is
// one board, a chip of two or four gives one board for each channel.
struct FtdiBoard {
    std::string chip;         // "FT245R", "FT2232H"
    std::string serial;       // empty where the chip has none
    std::string description;  // the product's own string
    int bus = 0;
    // The hub ports from the root, as sysfs names the device: "1.4" of 1-1.4.
    std::string ports;
    int address = 0;   // the device's number on its bus, as /dev/bus/usb/BBB/DDD
    char channel = 0;  // 'A'..'D' on a chip of several channels, 0 on one of one
    // The FT8U232AM, the first chip, has no bit-bang mode: no pins to set.
    bool bitbang = true;

    // "1-1.4", the name of the device in /sys/bus/usb/devices.
    std::string UsbPath() const { return std::to_string(bus) + "-" + ports; }
    // "ftdi:A12345" or "ftdi:1-1.4", with ":B" for a channel: the Port text
    // that names this board whatever else is plugged in.
    std::string PortText() const;
    // /dev/bus/usb/001/004: the node the program opens the board through.
    std::string DeviceNode() const;
    bool operator==(const FtdiBoard&) const = default;
};

// The chip an FTDI device is, from its descriptor's release number, as
// libftdi tells them apart; "FTDI" for a number it does not know.
std::string FtdiChipOf(uint16_t bcdDevice);
// The channels of that chip: 2 or 4 on the dual and quad chips, 1 otherwise.
int FtdiChannelsOf(uint16_t bcdDevice);
