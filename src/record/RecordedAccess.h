#pragma once

#include <cstdint>

// One access to the port as the record keeps it, with the time of the
// steady clock in nanoseconds at which it was made.
struct RecordedAccess {
    enum class Kind : uint8_t { In, Out, ResetBegin, ResetEnd };
    int64_t time = 0;
    // A reset's: the printer's number.
    uint16_t address = 0;
    // In: the value read; Out: the value written.
    uint8_t value = 0;
    Kind kind = Kind::Out;

    bool operator==(const RecordedAccess&) const = default;
};
