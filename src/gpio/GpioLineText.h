#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gpio/GpioChip.h"

// Whether the Port text names GPIO lines: "gpiochip…" or "gpio:…", in any
// case.
bool NamesGpioLines(std::string_view text);

// The eight lines that the text names among `chips`: "gpiochipN:L0,…,L7",
// each line its offset or its name, for D0 to D7; "gpiochipN" alone for a
// chip of exactly eight lines; "gpio:LABEL" and "gpio:LABEL:L0,…,L7" for the
// chip by its label. None for any other text, a chip not found, a line that
// does not exist, or a line named twice.
std::optional<GpioLineSet> GpioLineSetOfText(std::string_view text,
                                             const std::vector<GpioChip>& chips);

// The Port text that picks the chip: "gpiochipN" for a chip of eight lines,
// otherwise its first eight lines that no one holds, by name where they
// have one.
std::string GpioChipPortText(const GpioChip& chip);

// The line as the listings name it: its name, or its offset where it has
// none.
std::string GpioLineName(const GpioChip& chip, unsigned offset);

// "gpiochip0 (pinctrl-bcm2711) lines GPIO17, …": the lines as the route
// panel and the about text name them.
std::string GpioLinesName(const GpioLineSet& set, const std::vector<GpioChip>& chips);
