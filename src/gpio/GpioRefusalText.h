#pragma once

#include <string>

#include "gpio/GpioCalls.h"

// Why eight lines are refused, and the mend, in the command line's English,
// which the port doctor, the route panel and the error of an access all
// give.
// `chip` is the chip's name, "gpiochip0".
std::string GpioRefusalText(const std::string& chip, const GpioRefusal& refusal);

// An access's error where the chip went away.
inline constexpr const char* kGpioGone = "the GPIO chip went away";
