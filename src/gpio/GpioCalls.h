#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "gpio/GpioChip.h"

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
