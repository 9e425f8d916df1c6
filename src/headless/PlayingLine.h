#pragma once

#include <QString>
#include <cstdint>

#include "output/OutputTarget.h"
#include "port/PortIo.h"

// What a play from the command line is about to send, and where.
struct PlayingFacts {
    QString file;  // as shown to the user
    int32_t bytes = 0;
    int32_t cycleLength = 0;
    bool backward = false;
    int32_t stepUs = 0;
    OutputTarget output;
    PortRoute route;
};

// The line a play starts with, before its first byte: nothing the user
// did not type is left unsaid, settings taken from the window's file
// included.
QString PlayingLine(const PlayingFacts& facts);
