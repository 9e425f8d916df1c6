#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

// The three standard parallel printer ports; every other base address is a
// bank of seven output ports.
inline constexpr std::array<uint16_t, 3> kPrinterPortBases{0x3BC, 0x378, 0x278};

inline constexpr uint16_t kDataRegister = 0;
inline constexpr uint16_t kStatusRegister = 1;
inline constexpr uint16_t kControlRegister = 2;
inline constexpr uint16_t kPrinterRegisters = 3;

inline constexpr bool IsPrinterPortBase(uint16_t base) {
    return std::ranges::find(kPrinterPortBases, base) != kPrinterPortBases.end();
}
