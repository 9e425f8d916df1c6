#pragma once

#include <cstdint>

// The byte last played: CycleStart + CycleOffset, walked in cycles of N
// bytes. Nothing here keeps the position inside the sequence; the player
// decides what a position outside it plays.
struct PlaybackCursor {
    int32_t CycleStart = 0;
    int32_t CycleOffset = 0;

    int32_t Position() const { return CycleStart + CycleOffset; }

    void Forward(int32_t cycleLength) {
        CycleOffset = CycleOffset < cycleLength - 1 ? CycleOffset + 1 : 0;
    }
    // Walks down one offset at a time even when the cycle was shortened, so
    // an offset beyond the cycle stands until it is back inside.
    void Back(int32_t cycleLength) {
        if (--CycleOffset < 0) CycleOffset = cycleLength - 1;
    }
    void PrevCycle(int32_t cycleLength, int32_t byteCount) {
        CycleStart -= cycleLength;
        if (CycleStart < 0) CycleStart = byteCount - cycleLength;
    }
    void NextCycle(int32_t cycleLength, int32_t byteCount) {
        CycleStart += cycleLength;
        if (CycleStart > byteCount - cycleLength) CycleStart = 0;
    }
};
