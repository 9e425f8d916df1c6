#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

// A distribution's middle, 99th percentile and largest value, in µs.
struct Spread {
    double p50 = 0;
    double p99 = 0;
    double max = 0;
};

// One play of the worker beside cyclictest, both at one priority and under
// the same load: each byte's interval on the port minus Step, against
// cyclictest's wake-up latency at the same interval.
struct JitterRow {
    bool realTime = false;
    uint32_t stepUs = 0;
    QString workerRan;  // as the worker reports itself
    size_t intervals = 0;
    Spread error;
    // The part of each interval in which the worker did not run: what a
    // priority can win back. The rest of the error is the busy loop's rate,
    // which changed under the load since the calibration.
    Spread offProcessor;
    // None when cyclictest could not be run.
    std::optional<Spread> cyclictest;
};

// Calibrates on the quiet machine, starts one processor-bound loop per
// processor, then plays 100 µs and 1000 µs at the normal priority and under
// SCHED_FIFO, 5 s each. Runs as root. Throws when the machine is too busy
// to be calibrated.
std::vector<JitterRow> MeasureWorkerJitter();
