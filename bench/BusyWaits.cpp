/*
 * Repeats the waits of a played byte a precomputed number of times and divides the measured time
 * by that number.
 */
#include "BusyWaits.h"

#include <algorithm>
#include <atomic>

#include "port/SpinLoop.h"

namespace {
constexpr double kNominalHandshakeUs = 4.0;
}  // namespace

double WaitsAloneUsPerByte(Path path, uint32_t stepUs, int32_t loopsPerUs, Clock::duration budget) {
    const bool handshake = path == Path::PrinterPort;
    const HandshakeWaits waits = HandshakeWaitsFor(loopsPerUs);
    const std::atomic<int32_t> loops{loopsPerUs};
    // Sized from the nominal length, so that no clock is read inside the loop.
    const double nominalUs = stepUs + (handshake ? kNominalHandshakeUs : 0.0);
    // At least one byte, so the final division has a divisor. With a budget of 100 ms and a step
    // of 1 µs on the printer path it is 100,000 / 5 = 20,000 bytes.
    const auto bytes = std::max<int64_t>(1, int64_t(Microseconds(budget) / nominalUs));
    const Clock::time_point start = Clock::now();
    for (int64_t byte = 0; byte < bytes; ++byte) {
        if (handshake) {
            SpinLoop(waits.half);
            SpinLoop(waits.half);
            SpinLoop(waits.half);
            SpinLoop(waits.full);
        }
        DelayUs(stepUs, loops);
    }
    return Microseconds(Clock::now() - start) / double(bytes);
}
