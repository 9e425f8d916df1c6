#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// The base address typed in hexadecimal: either hex digits alone, or leading
// blanks, "$" and hex digits, worth at most FFFFh, the top of the I/O space.
// Anything else, the empty text and a larger value included, is no address
// at all.
std::optional<uint16_t> PortAddressFromText(std::string_view text);
