#include "sevenport/PortSelection.h"

bool PortSelection::RowEmpty(int row) const {
    for (int port = 0; port < kPorts; ++port)
        if (Get(row, port)) return false;
    return true;
}

void PortSelection::Clear() {
    for (int row = 0; row < kRows; ++row)
        for (int port = 0; port < kPorts; ++port) Set(row, port, false);
}
