#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// One line of a GPIO chip as the kernel lists it.
struct GpioLine {
    std::string name;      // empty where the chip's driver names none
    std::string consumer;  // who holds the line, empty where it is free
    bool used = false;     // held, by a program or by the kernel itself
    bool operator==(const GpioLine&) const = default;
};

// Why a chip or eight of its lines could not be had, as the kernel tells
// it.
struct GpioRefusal {
    enum class Cause {
        NoPermission,  // the chip's device node is not this user's to open
        Held,          // another consumer holds a line
        Gone,          // the chip went away
        Other,
    };
    Cause cause = Cause::Other;
    std::string text;  // the system's own words
    // NoPermission: the group that owns the node, empty where none but root
    // is given it.
    std::string group;
    // Held: the line another consumer holds, and that consumer.
    unsigned line = 0;
    std::string consumer;
    bool operator==(const GpioRefusal&) const = default;
};

// A GPIO chip of the GPIO character device, /dev/gpiochipN.
struct GpioChip {
    std::string name;   // "gpiochip0"
    std::string label;  // the driver's, "pinctrl-bcm2711", "9030000.pl061"
    std::vector<GpioLine> lines;
    // Why the node could not be opened to list the lines, none where it was:
    // a text of line offsets still names such a chip, and its request is
    // refused for that reason.
    std::optional<GpioRefusal> refusal = std::nullopt;

    std::string DeviceNode() const { return "/dev/" + name; }
    bool operator==(const GpioChip&) const = default;
};

// Eight lines of a chip, the line offsets for D0 to D7 in that order.
struct GpioLineSet {
    std::string chip;  // the chip's name, "gpiochip0"
    std::array<unsigned, 8> offsets{};
    bool operator==(const GpioLineSet&) const = default;
};
