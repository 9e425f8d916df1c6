#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// The port address rule and the whole-number rule restated as plainly as
// possible, apart from NumberText.cpp, so that the two can be held against
// each other.

std::optional<uint16_t> ReferencePortAddress(std::string_view text);
std::optional<int32_t> ReferenceWholeNumber(std::string_view text);
