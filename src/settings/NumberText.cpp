#include "settings/NumberText.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "util/HexNumber.h"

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
