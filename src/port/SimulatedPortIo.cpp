#include "port/SimulatedPortIo.h"

#include <algorithm>
#include <utility>

#include "port/PrinterPort.h"

namespace {
const char* const kRefusal = "Operation not permitted";
constexpr uint8_t kPrinterReady = 0x80;
}  // namespace

SimulatedPortIo::SimulatedPortIo(Log log) : logging_(log == Log::Kept) {
    for (std::atomic<uint16_t>& input : inputs_) input.store(kNoInput, std::memory_order_relaxed);
    for (std::atomic<uint16_t>& input : outputInputs_)
        input.store(kNoInput, std::memory_order_relaxed);
    for (uint16_t base : kPrinterPortBases)
        inputs_[uint16_t(base + kStatusRegister)].store(kPrinterReady, std::memory_order_relaxed);
}

void SimulatedPortIo::CheckAccess(uint16_t address) const {
    if (refused_.load(std::memory_order_relaxed)) throw PortError(address, kRefusal);
}

uint8_t SimulatedPortIo::PortIn(uint16_t address) {
    CheckAccess(address);
    const uint16_t input = inputs_[address].load(std::memory_order_relaxed);
    const uint8_t value =
        input == kNoInput ? written_[address].load(std::memory_order_relaxed) : uint8_t(input);
    if (logging_) {
        std::lock_guard lock(logMutex_);
        log_.push_back({PortAccess::Kind::In, address, value});
    }
    return value;
}

void SimulatedPortIo::PortOut(uint16_t address, uint8_t value) {
    CheckAccess(address);
    written_[address].store(value, std::memory_order_relaxed);
    if (logging_) {
        std::lock_guard lock(logMutex_);
        log_.push_back({PortAccess::Kind::Out, address, value});
    }
}

void SimulatedPortIo::PrinterInit(int printer) {
    if (refused_.load(std::memory_order_relaxed)) throw PortError(printer, kRefusal);
    if (logging_) {
        std::lock_guard lock(logMutex_);
        log_.push_back({PortAccess::Kind::Init, 0, uint8_t(printer)});
    }
}

std::vector<PortAccess> SimulatedPortIo::takeLog() {
    std::lock_guard lock(logMutex_);
    return std::exchange(log_, {});
}

void SimulatedPortIo::setInput(uint16_t address, std::optional<uint8_t> value) {
    inputs_[address].store(value ? *value : kNoInput, std::memory_order_relaxed);
}

std::optional<uint8_t> SimulatedPortIo::input(uint16_t address) const {
    const uint16_t input = inputs_[address].load(std::memory_order_relaxed);
    if (input == kNoInput) return std::nullopt;
    return uint8_t(input);
}

uint8_t SimulatedPortIo::written(uint16_t address) const {
    return written_[address].load(std::memory_order_relaxed);
}

void SimulatedPortIo::setRefused(bool refused) {
    refused_.store(refused, std::memory_order_relaxed);
}

bool SimulatedPortIo::StandsFor(const OutputName& output) const {
    return !output.PinsOnly() && output.parport < kOutputs &&
           std::ranges::any_of(parports_, [&output](const ListedParport& port) {
               return port.base == 0 && port.number == output.parport;
           });
}

size_t SimulatedPortIo::OutputRegister(const OutputName& output, uint16_t reg) const {
    if (!StandsFor(output) || reg >= kOutputRegisters) NoSuchOutput(output);
    return size_t(output.parport * kOutputRegisters + reg);
}

uint8_t SimulatedPortIo::OutputIn(const OutputName& output, uint16_t reg) {
    if (refused_.load(std::memory_order_relaxed)) throw PortError(output, kRefusal);
    return input(output, reg).value_or(written(output, reg));
}

void SimulatedPortIo::OutputOut(const OutputName& output, uint16_t reg, uint8_t value) {
    if (refused_.load(std::memory_order_relaxed)) throw PortError(output, kRefusal);
    outputWritten_[OutputRegister(output, reg)].store(value, std::memory_order_relaxed);
}

void SimulatedPortIo::setInput(const OutputName& output, uint16_t reg,
                               std::optional<uint8_t> value) {
    outputInputs_[OutputRegister(output, reg)].store(value ? *value : kNoInput,
                                                     std::memory_order_relaxed);
}

std::optional<uint8_t> SimulatedPortIo::input(const OutputName& output, uint16_t reg) const {
    const uint16_t input =
        outputInputs_[OutputRegister(output, reg)].load(std::memory_order_relaxed);
    if (input == kNoInput) return std::nullopt;
    return uint8_t(input);
}

uint8_t SimulatedPortIo::written(const OutputName& output, uint16_t reg) const {
    return outputWritten_[OutputRegister(output, reg)].load(std::memory_order_relaxed);
}

PortRoute SimulatedPortIo::RouteOfOutput(const OutputName& output) const {
    if (!StandsFor(output)) return PortIo::RouteOfOutput(output);
    return {PortRoute::Kind::Simulated, {}, {}};
}
