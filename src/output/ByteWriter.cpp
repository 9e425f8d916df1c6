#include "output/ByteWriter.h"

#include "output/PrinterRegisters.h"
#include "port/PrinterPort.h"
#include "port/SpinLoop.h"

namespace {
constexpr uint8_t kBusyLow = 0x80;  // status bit 7 clear: printer busy
constexpr uint8_t kNoAck = 0x40;    // status bit 6 set: no acknowledge
constexpr uint8_t kStrobeOn = 0x0A;
constexpr uint8_t kStrobeOff = 0x0B;
}  // namespace

ByteWriter::ByteWriter(PortIo& port, const PortSelection& portSel, Spin spin)
    : spin_(spin), port_(port), portSel_(portSel) {}

void ByteWriter::WriteByte(uint8_t value) {
    const std::optional<OutputTarget> output = Output.load(std::memory_order_relaxed);
    // Without an output the byte goes nowhere, and is not counted as sent.
    if (!output) return;
    bool written = true;
    // The way to the port is asked once a byte, not at each access: a
    // recording or a view that begins during a byte hears from the next.
    if (const IoBase* base = std::get_if<IoBase>(&*output)) {
        if (base->printer)
            written = WritePrinterPort(
                AtBase{port_.WayTo(base->base, kPrinterRegisters), base->base}, value);
        else if (Port7Mode.load(std::memory_order_relaxed))
            WritePortBank(base->base, value);
    } else if (const OutputName& name = std::get<OutputName>(*output); name.PinsOnly()) {
        // A board's pins, a chip's lines, take the byte as their new state:
        // no handshake.
        port_.OutputOut(name, kDataRegister, value);
    } else {
        written = WritePrinterPort(ByName{port_, name}, value);
    }
    if (written) SentCount.fetch_add(1, std::memory_order_relaxed);
}

template <typename Registers>
bool ByteWriter::WritePrinterPort(Registers registers, uint8_t value) {
    const HandshakeWaits waits = HandshakeWaitsFor(LoopsPerUs.load(std::memory_order_relaxed));
    const bool testBusy = Busy.load(std::memory_order_relaxed);
    const bool testAck = Ack.load(std::memory_order_relaxed);
    const uint8_t status = registers.In(kStatusRegister);
    const bool ready =
        !(testBusy && (status & kBusyLow) == 0) && !(testAck && (status & kNoAck) != 0);
    if (!ready) {
        spin_(waits.full);
    } else {
        registers.Out(kDataRegister, value);
        spin_(waits.half);
        registers.In(kDataRegister);
        registers.Out(kControlRegister, kStrobeOn);
        spin_(waits.half);
        registers.Out(kControlRegister, kStrobeOff);
        spin_(waits.half);
    }
    spin_(waits.full);
    return ready;
}

void ByteWriter::WritePortBank(uint16_t base, uint8_t value) {
    PortIo& way = port_.WayTo(base, PortSelection::kPorts);
    for (int port = 0; port < PortSelection::kPorts; ++port)
        way.PortOut(portSel_.Receives(port) ? uint16_t(base + port) : base, value);
}
