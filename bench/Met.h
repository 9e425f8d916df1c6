#pragma once

// The last column of every goal table.
inline const char* Met(bool met) {
    return met ? "yes" : "no";
}
