#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// At least one hex digit and nothing else, worth at most FFFFFFFFh.
std::optional<uint32_t> HexValue(std::string_view digits);

// Leading blanks, "$" and what HexValue takes.
std::optional<uint32_t> DollarHexValue(std::string_view text);
