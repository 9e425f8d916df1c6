#pragma once

// What reading the clock once per byte costs the worker: the byte intervals'
// record of one byte, timed alone, against a whole byte at Step 1 µs on the
// unsynchronised worker (seven-port bank, simulated), both on processor
// time.
struct ClockReadCost {
    double recordNs;  // median of the rounds
    double byteNs;    // median of the rounds
    int rounds;
};

ClockReadCost MeasureClockReadCost();
