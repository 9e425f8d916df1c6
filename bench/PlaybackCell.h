#pragma once

#include <cstdint>

#include "Stopwatch.h"
#include "WindowDriver.h"

enum class Place { UiLoop, SynchronisedWorker, UnsynchronisedWorker };
enum class Path { PrinterPort, SevenPorts };

struct CellFigures {
    double bytesPerSecond;
    // The busy waits of a byte timed alone, and what playing it costs on top.
    double waitsUsPerByte;
    double overheadUsPerByte;
};

// Gives the window a short sequence, played over and over as one cycle.
void AddShortSequence(ShownWindow& window);

// Plays forward with a delay of `stepUs` between bytes for `duration` in
// all, in rounds between which the same busy waits are timed alone, so that
// a change in the machine's speed or load shifts both alike.
CellFigures MeasureCell(ShownWindow& window, Place place, Path path, uint32_t stepUs,
                        Clock::duration duration);
