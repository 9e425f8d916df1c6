#include "port/ByteWriter.h"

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
    const std::optional<uint16_t> base = PortAddr.load(std::memory_order_relaxed);
    // Without an address the byte goes nowhere, and is not counted as sent.
    if (!base) return;
    bool written = true;
    if (PrinterPort.load(std::memory_order_relaxed))
        written = WritePrinterPort(*base, value);
    else if (Port7Mode.load(std::memory_order_relaxed))
        WritePortBank(*base, value);
    if (written) SentCount.fetch_add(1, std::memory_order_relaxed);
}

bool ByteWriter::WritePrinterPort(uint16_t base, uint8_t value) {
    const HandshakeWaits waits = HandshakeWaitsFor(LoopsPerUs.load(std::memory_order_relaxed));
    const bool testBusy = Busy.load(std::memory_order_relaxed);
    const bool testAck = Ack.load(std::memory_order_relaxed);
    const uint8_t status = port_.PortIn(uint16_t(base + kStatusRegister));
    const bool ready =
        !(testBusy && (status & kBusyLow) == 0) && !(testAck && (status & kNoAck) != 0);
    if (!ready) {
        spin_(waits.full);
    } else {
        const uint16_t control = uint16_t(base + kControlRegister);
        port_.PortOut(uint16_t(base + kDataRegister), value);
        spin_(waits.half);
        port_.PortIn(uint16_t(base + kDataRegister));
        port_.PortOut(control, kStrobeOn);
        spin_(waits.half);
        port_.PortOut(control, kStrobeOff);
        spin_(waits.half);
    }
    spin_(waits.full);
    return ready;
}

void ByteWriter::WritePortBank(uint16_t base, uint8_t value) {
    for (int port = 0; port < PortSelection::kPorts; ++port)
        port_.PortOut(portSel_.Receives(port) ? uint16_t(base + port) : base, value);
}
