#include "ReferenceNumbers.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <string>

namespace {

template <typename Test>
bool AllOf(std::string_view text, Test test) {
    return std::all_of(text.begin(), text.end(),
                       [test](char c) { return test(static_cast<unsigned char>(c)) != 0; });
}

bool IsHexDigit(unsigned char c) {
    return std::isxdigit(c);
}
bool IsDigit(unsigned char c) {
    return std::isdigit(c);
}

// Leading zeros add nothing to a number's size; `digits` is not empty.
std::string Significant(std::string_view digits) {
    const size_t first = digits.find_first_not_of('0');
    return std::string(first == std::string_view::npos ? "0" : digits.substr(first));
}

std::optional<uint32_t> Hex(std::string_view digits) {
    if (digits.empty() || !AllOf(digits, IsHexDigit)) return std::nullopt;
    const std::string significant = Significant(digits);
    if (significant.size() > 8) return std::nullopt;
    return uint32_t(std::stoul(significant, nullptr, 16));
}

std::string_view AfterBlanks(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    return text;
}

std::optional<uint32_t> DollarHex(std::string_view text) {
    const std::string_view rest = AfterBlanks(text);
    if (rest.empty() || rest.front() != '$') return std::nullopt;
    return Hex(rest.substr(1));
}

std::optional<int32_t> Decimal(std::string_view text) {
    std::string_view digits = AfterBlanks(text);
    const bool negative = !digits.empty() && digits.front() == '-';
    if (!digits.empty() && (digits.front() == '-' || digits.front() == '+'))
        digits.remove_prefix(1);
    if (digits.empty() || !AllOf(digits, IsDigit)) return std::nullopt;
    const std::string significant = Significant(digits);
    if (significant.size() > 10) return std::nullopt;
    const int64_t magnitude = std::stoll(significant);
    const int64_t value = negative ? -magnitude : magnitude;
    if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
    return int32_t(value);
}

}  // namespace

std::optional<uint16_t> ReferencePortAddress(std::string_view text) {
    const bool dollar = text.find('$') != std::string_view::npos;
    const auto value = dollar ? DollarHex(text) : Hex(text);
    if (!value || *value > 0xFFFFu) return std::nullopt;
    return uint16_t(*value);
}

std::optional<int32_t> ReferenceWholeNumber(std::string_view text) {
    if (const auto hex = DollarHex(text)) return std::bit_cast<int32_t>(*hex);
    return Decimal(text);
}
