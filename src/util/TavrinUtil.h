#pragma once

#include <QString>
#include <cstdint>

// a - b across the wrap of a 32-bit tick counter.
inline int32_t TickDiff(uint32_t a, uint32_t b) {
    return int32_t(a - b);
}

// s itself when it has at most n characters, otherwise its first n.
inline QString CutStr(const QString& s, int n) {
    return s.left(qMax(n, 0));
}
