#pragma once

#include <array>
#include <cstdint>

#include "sevenport/PortSelection.h"

// The byte for the bank's configuration register: bit 7 - k set when port k
// is an output; bit 0 is always 0.
inline uint8_t ConfigurationByte(const std::array<bool, PortSelection::kPorts>& outputs) {
    uint8_t value = 0;
    for (int port = 0; port < PortSelection::kPorts; ++port)
        if (outputs[size_t(port)]) value |= uint8_t(0x80 >> port);
    return value;
}

inline constexpr uint16_t kConfigurationRegister = 7;
