#include "port/SimulatedPortIo.h"

#include <utility>

#include "port/PrinterPort.h"

namespace {
const char* const kRefusal = "Operation not permitted";
constexpr uint8_t kPrinterReady = 0x80;
}  // namespace

SimulatedPortIo::SimulatedPortIo(Log log) : logging_(log == Log::Kept) {
    for (uint16_t base : kPrinterPortBases)
        inputs_[uint16_t(base + kStatusRegister)] = kPrinterReady;
}

void SimulatedPortIo::CheckAccess(uint16_t address) const {
    if (refused_) throw PortError(address, kRefusal);
}

uint8_t SimulatedPortIo::PortIn(uint16_t address) {
    std::lock_guard lock(mutex_);
    CheckAccess(address);
    const uint8_t value = inputs_[address].value_or(written_[address]);
    if (logging_) log_.push_back({PortAccess::Kind::In, address, value});
    return value;
}

void SimulatedPortIo::PortOut(uint16_t address, uint8_t value) {
    std::lock_guard lock(mutex_);
    CheckAccess(address);
    written_[address] = value;
    if (logging_) log_.push_back({PortAccess::Kind::Out, address, value});
}

void SimulatedPortIo::PrinterInit(int printer) {
    std::lock_guard lock(mutex_);
    if (refused_) throw PortError(printer, kRefusal);
    if (logging_) log_.push_back({PortAccess::Kind::Init, 0, uint8_t(printer)});
}

std::vector<PortAccess> SimulatedPortIo::takeLog() {
    std::lock_guard lock(mutex_);
    return std::exchange(log_, {});
}

void SimulatedPortIo::setInput(uint16_t address, uint8_t value) {
    std::lock_guard lock(mutex_);
    inputs_[address] = value;
}

void SimulatedPortIo::setRefused(bool refused) {
    std::lock_guard lock(mutex_);
    refused_ = refused;
}
