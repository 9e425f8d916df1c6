#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// The base address typed in hexadecimal: either hex digits alone, or leading
// blanks, "$" and hex digits, worth at most FFFFh, the top of the I/O space.
// Anything else, the empty text and a larger value included, is no address
// at all.
std::optional<uint16_t> PortAddressFromText(std::string_view text);

// A whole number as the settings hold it: leading blanks, then an optional
// sign and decimal digits within the signed 32-bit range, or "$" and up to
// FFFFFFFFh taken as a signed 32-bit value. Nothing may follow.
std::optional<int32_t> WholeNumberFromText(std::string_view text);

// For a value the program cannot go on without that is no whole number:
// throws "'text' is not a valid integer value".
[[noreturn]] void NotAWholeNumber(std::string_view text);
