#pragma once

#include <array>
#include <atomic>
#include <mutex>
#include <optional>
#include <vector>

#include "port/PortIo.h"

struct PortAccess {
    enum class Kind { In, Out, Init };
    Kind kind;
    uint16_t address;
    uint8_t value;  // for Init: the printer number

    bool operator==(const PortAccess&) const = default;
};

// The device used where the kernel grants no port access, and by the tests: a
// 64 KiB register file that remembers what was written, with inputs that the
// user sets. Its registers are atomics, so that the device view can sample
// them while a worker plays, and neither waits for the other. Safe to use
// from several threads.
class SimulatedPortIo : public PortIo {
public:
    // The program plays for hours; only a test reads the log.
    enum class Log { Kept, Off };
    explicit SimulatedPortIo(Log log = Log::Kept);

    uint8_t PortIn(uint16_t address) override;
    void PortOut(uint16_t address, uint8_t value) override;
    void PrinterInit(int printer) override;
    PortRoute RouteOf(uint16_t) const override { return {PortRoute::Kind::Simulated, {}, {}}; }
    std::vector<ListedParport> Parports() const override { return parports_; }
    std::optional<uint8_t> Holds(uint16_t address) const override { return written(address); }
    // A listed port without an address that it stands for: three registers
    // of its own, whose reads give their input or, without one, what was
    // written last. Not in the log.
    uint8_t OutputIn(const OutputName& output, uint16_t reg) override;
    void OutputOut(const OutputName& output, uint16_t reg, uint8_t value) override;
    PortRoute RouteOfOutput(const OutputName& output) const override;
    // Stands for these ports the kernel lists, which then take the printer
    // handshake here as they would on the machine; set before any use.
    void StandFor(std::vector<ListedParport> parports) { parports_ = std::move(parports); }

    std::vector<PortAccess> takeLog();
    // From now on reads of `address` give `value`, whatever is written there;
    // none: they give what was written last. Set from one thread only.
    void setInput(uint16_t address, std::optional<uint8_t> value);
    std::optional<uint8_t> input(uint16_t address) const;
    // The value written there last.
    uint8_t written(uint16_t address) const;
    // The same for register `reg` of a port it stands for by name.
    void setInput(const OutputName& output, uint16_t reg, std::optional<uint8_t> value);
    std::optional<uint8_t> input(const OutputName& output, uint16_t reg) const;
    uint8_t written(const OutputName& output, uint16_t reg) const;
    void setRefused(bool refused);

private:
    void CheckAccess(uint16_t address) const;
    // The index of a named output's register; PortError for an output it
    // does not stand for.
    size_t OutputRegister(const OutputName& output, uint16_t reg) const;
    bool StandsFor(const OutputName& output) const;

    static constexpr uint16_t kNoInput = 0x100;

    std::mutex logMutex_;
    std::vector<PortAccess> log_;
    std::array<std::atomic<uint8_t>, 65536> written_{};
    std::array<std::atomic<uint16_t>, 65536> inputs_;
    // The kernel numbers at most 16 ports.
    static constexpr int kOutputs = 16;
    static constexpr uint16_t kOutputRegisters = 3;
    std::array<std::atomic<uint8_t>, kOutputs * kOutputRegisters> outputWritten_{};
    std::array<std::atomic<uint16_t>, kOutputs * kOutputRegisters> outputInputs_;
    std::atomic<bool> refused_{false};
    const bool logging_;
    std::vector<ListedParport> parports_;
};
