#pragma once

#include <atomic>
#include <cstdint>
#include <optional>

#include "output/OutputTarget.h"
#include "port/PortIo.h"
#include "port/SpinLoop.h"
#include "sevenport/PortSelection.h"

// The only road by which a byte reaches the hardware: the printer handshake
// for a printer port and for a named parport, the pins alone of an FTDI
// board or the eight lines of a GPIO chip, the seven-port fan-out for any
// other I/O base.
// Every setting it reads is an atomic that the UI thread publishes, so it may
// run on a worker thread; two calls must not overlap (the caller locks).
class ByteWriter {
public:
    using Spin = void (*)(uint32_t count);

    // `spin` is the busy wait between accesses; tests put a recorder there.
    ByteWriter(PortIo& port, const PortSelection& portSel, Spin spin = &SpinLoop);

    void WriteByte(uint8_t value);
    // The port the bytes go to.
    PortIo& Port() const { return port_; }

    // None while the port text names no output: then no port is touched.
    std::atomic<std::optional<OutputTarget>> Output{std::nullopt};
    std::atomic<int32_t> LoopsPerUs{1000};
    std::atomic<uint32_t> SentCount{0};
    std::atomic<bool> Busy{false};
    std::atomic<bool> Ack{false};
    std::atomic<bool> Port7Mode{true};

private:
    // The handshake through `registers`, which reach a printer port's three
    // by their offsets from its base.
    template <typename Registers>
    bool WritePrinterPort(Registers registers, uint8_t value);
    void WritePortBank(uint16_t base, uint8_t value);

    const Spin spin_;
    PortIo& port_;
    const PortSelection& portSel_;
};

// Read at every byte, on the worker thread too: a plain atomic, never a lock.
static_assert(std::atomic<std::optional<OutputTarget>>::is_always_lock_free);
