#pragma once

#include <cstdint>

// The main window's values as designed, and the ranges of its fields: what
// a start without a settings file shows, shared with the play from the
// command line, which reads the same settings.
inline constexpr char kDesignPortText[] = "378";
inline constexpr bool kDesignBusyChecked = false;
inline constexpr bool kDesignAckChecked = false;
// Bytes go to the port bank.
inline constexpr bool kDesignBankMode = true;
// The traffic meter runs.
inline constexpr bool kDesignTimerBoxChecked = true;
// The speed label as designed: a start that still reads it calibrates.
inline constexpr char kUncalibratedSpeed[] = "1000";
inline constexpr int32_t kDesignStepUs = 1000;
inline constexpr int32_t kMinStepUs = 1;
inline constexpr int32_t kMaxStepUs = 10'000'000;
inline constexpr int32_t kDesignBytesPerCycle = 1;
inline constexpr int32_t kMinBytesPerCycle = 1;
inline constexpr int32_t kMaxBytesPerCycle = 99;
