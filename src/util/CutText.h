#pragma once

#include <QString>

// s itself when it has at most n characters, otherwise its first n.
inline QString CutStr(const QString& s, int n) {
    return s.left(qMax(n, 0));
}
