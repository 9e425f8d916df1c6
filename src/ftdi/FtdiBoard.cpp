#include "ftdi/FtdiBoard.h"

#include <cstdio>

std::string FtdiBoard::PortText() const {
    std::string text = "ftdi:" + (serial.empty() ? UsbPath() : serial);
    if (channel) text += std::string(":") + channel;
    return text;
}

std::string FtdiBoard::DeviceNode() const {
    char node[32];
    std::snprintf(node, sizeof node, "/dev/bus/usb/%03d/%03d", bus, address);
    return node;
}

std::string FtdiChipOf(uint16_t bcdDevice) {
    switch (bcdDevice) {
        case 0x200:
            return "FT8U232AM";
        case 0x400:
            return "FT232BM";
        case 0x500:
            return "FT2232C";
        case 0x600:
            return "FT232R";
        case 0x700:
            return "FT2232H";
        case 0x800:
            return "FT4232H";
        case 0x900:
            return "FT232H";
        case 0x1000:
            return "FT230X";
        default:
            return "FTDI";
    }
}

int FtdiChannelsOf(uint16_t bcdDevice) {
    switch (bcdDevice) {
        case 0x500:
        case 0x700:
            return 2;
        case 0x800:
            return 4;
        default:
            return 1;
    }
}
