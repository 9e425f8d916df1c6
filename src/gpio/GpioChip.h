#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// One line of a GPIO chip as the kernel lists it.
struct GpioLine {
    std::string name;      // empty where the chip's driver names none
    std::string consumer;  // who holds the line, empty where it is free
    bool used = false;     // held, by a program or by the kernel itself
    bool operator==(const GpioLine&) const = default;
};

// A GPIO chip of the GPIO character device, /dev/gpiochipN.
struct GpioChip {
    std::string name;   // "gpiochip0"
    std::string label;  // the driver's, "pinctrl-bcm2711", "9030000.pl061"
    std::vector<GpioLine> lines;
    // False where the node could not be opened to list the lines: a text of
    // line offsets still names the chip, and the request tells why.
    bool opened = true;

    std::string DeviceNode() const { return "/dev/" + name; }
    bool operator==(const GpioChip&) const = default;
};

// Eight lines of a chip, the line offsets for D0 to D7 in that order.
struct GpioLineSet {
    std::string chip;  // the chip's name, "gpiochip0"
    std::array<unsigned, 8> offsets{};
    bool operator==(const GpioLineSet&) const = default;
};
