#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// A whole number as the settings hold it: leading blanks, then an optional
// sign and decimal digits within the signed 32-bit range, or "$" and up to
// FFFFFFFFh taken as a signed 32-bit value. Nothing may follow.
std::optional<int32_t> WholeNumberFromText(std::string_view text);

// For a value the program cannot go on without that is no whole number:
// throws "'text' is not a valid integer value".
[[noreturn]] void NotAWholeNumber(std::string_view text);
