#include "util/HexNumber.h"

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

}  // namespace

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
