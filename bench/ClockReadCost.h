#pragma once

// What reading the clock once per byte costs the worker: the byte intervals'
// record of one byte, timed alone, against a whole byte at Step 1 µs on the
// unsynchronised worker (printer port, simulated), both on the processor
// time of the thread that runs them.
struct ClockReadCost {
    double recordNs;  // median of the rounds
    double byteNs;    // median of the rounds
    int rounds;
};

ClockReadCost MeasureClockReadCost();
