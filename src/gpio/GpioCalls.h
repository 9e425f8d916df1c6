#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "gpio/GpioChip.h"

// Why eight lines could not be had, as the kernel tells it.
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
};

// Eight lines requested together, held until this is destroyed: then the
// kernel has them back.
class GpioLines {
public:
    virtual ~GpioLines() = default;
    // Sets all eight in one call, bit N of `value` on the line for DN; false
    // where the chip no longer takes it.
    virtual bool Set(uint8_t value) = 0;
    // All eight read in one call, none where the chip no longer answers.
    virtual std::optional<uint8_t> Get() = 0;
};

// The calls to libgpiod that the program makes, so that a test can answer
// them without a GPIO chip.
class GpioCalls {
public:
    virtual ~GpioCalls() = default;
    // Every chip of the GPIO character device.
    virtual std::vector<GpioChip> Chips() = 0;
    // Requests the eight lines, consumer "velmara", as outputs or as inputs.
    virtual std::variant<std::unique_ptr<GpioLines>, GpioRefusal> Request(const GpioLineSet& set,
                                                                          bool output) = 0;
};

// The calls through libgpiod 1.6.
std::shared_ptr<GpioCalls> SystemGpioCalls();
