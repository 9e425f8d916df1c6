#include "settings/NumberText.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// At least one hex digit and nothing else, worth at most FFFFFFFFh.
std::optional<uint32_t> HexValue(std::string_view digits) {
    if (digits.empty()) return std::nullopt;
    uint64_t value = 0;
    for (char c : digits) {
        const int digit = HexDigit(c);
        if (digit < 0) return std::nullopt;
        value = value * 16 + uint64_t(digit);
        if (value > 0xFFFFFFFFu) return std::nullopt;
    }
    return uint32_t(value);
}

std::optional<uint32_t> DollarHexValue(std::string_view text) {
    const size_t dollar = text.find_first_not_of(' ');
    if (dollar == std::string_view::npos || text[dollar] != '$') return std::nullopt;
    return HexValue(text.substr(dollar + 1));
}

}  // namespace

std::optional<uint16_t> PortAddressFromText(std::string_view text) {
    const auto value =
        text.find('$') == std::string_view::npos ? HexValue(text) : DollarHexValue(text);
    // Not the low 16 bits of a larger value: those would name another device.
    if (!value || *value > 0xFFFFu) return std::nullopt;
    return uint16_t(*value);
}

std::optional<int32_t> WholeNumberFromText(std::string_view text) {
    if (const auto hex = DollarHexValue(text)) return int32_t(*hex);
    std::string_view rest = text.substr(std::min(text.find_first_not_of(' '), text.size()));
    const bool negative = !rest.empty() && rest.front() == '-';
    if (!rest.empty() && (rest.front() == '-' || rest.front() == '+')) rest.remove_prefix(1);
    if (rest.empty()) return std::nullopt;
    int64_t magnitude = 0;
    for (char c : rest) {
        if (c < '0' || c > '9') return std::nullopt;
        magnitude = magnitude * 10 + (c - '0');
        if (magnitude > int64_t{INT32_MAX} + 1) return std::nullopt;
    }
    const int64_t value = negative ? -magnitude : magnitude;
    if (value > INT32_MAX) return std::nullopt;
    return int32_t(value);
}

void NotAWholeNumber(std::string_view text) {
    throw std::runtime_error("'" + std::string(text) + "' is not a valid integer value");
}
