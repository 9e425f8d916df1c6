#include "sevenport/PortSelection.h"

bool PortSelection::RowEmpty(int row) const {
    for (int port = 0; port < kPorts; ++port)
        if (Get(row, port)) return false;
    return true;
}

bool PortSelection::TakeBox(int mode, int port, bool checked) {
    if (mode == Read && !checked) return false;
    Set(mode, port, checked);
    return true;
}

void PortSelection::ReadAlone(int port) {
    for (int other = 0; other < kPorts; ++other) Set(Read, other, other == port);
}

void PortSelection::EnterMode(int mode) {
    const bool firstWriteVisit = mode == Write && RowEmpty(Write);
    for (int port = 0; port < kPorts; ++port) {
        if (firstWriteVisit) Set(Write, port, Get(Setup, port));
        if (mode == Read) Set(Read, port, false);
    }
}

void PortSelection::Clear() {
    for (int row = 0; row < kRows; ++row)
        for (int port = 0; port < kPorts; ++port) Set(row, port, false);
}
