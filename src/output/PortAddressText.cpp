#include "output/PortAddressText.h"

#include "util/HexNumber.h"

std::optional<uint16_t> PortAddressFromText(std::string_view text) {
    const auto value =
        text.find('$') == std::string_view::npos ? HexValue(text) : DollarHexValue(text);
    // Not the low 16 bits of a larger value: those would name another device.
    if (!value || *value > 0xFFFFu) return std::nullopt;
    return uint16_t(*value);
}
