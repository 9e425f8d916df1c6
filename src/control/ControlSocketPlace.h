#pragma once

#include <QString>

// Where the program's socket goes: $XDG_RUNTIME_DIR/velmara/PID.sock, the
// folder made 0700 when missing and refused when it is no folder of the
// user's own with mode 0700 (never followed through a link, never changed
// when it is someone else's). Sockets in it that refuse a connection (a
// program that ended without removing its own) are removed.
struct ControlSocketPlace {
    QString path;     // empty when refused
    QString problem;  // why, in English, one line
};

ControlSocketPlace PrepareControlSocketPlace();
