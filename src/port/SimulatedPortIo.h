#pragma once

#include <array>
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

// The device used where the kernel grants no raw port access, and by the
// tests: a 64 KiB register file that remembers what was written and logs
// every access. Safe to use from several threads.
class SimulatedPortIo : public PortIo {
public:
    // The program plays for hours; only a test reads the log.
    enum class Log { Kept, Off };
    explicit SimulatedPortIo(Log log = Log::Kept);

    uint8_t PortIn(uint16_t address) override;
    void PortOut(uint16_t address, uint8_t value) override;
    void PrinterInit(int printer) override;
    PortRoute RouteOf(uint16_t) const override { return {PortRoute::Kind::Simulated, {}, {}}; }

    std::vector<PortAccess> takeLog();
    // From now on reads of `address` give `value`, whatever is written there.
    void setInput(uint16_t address, uint8_t value);
    void setRefused(bool refused);

private:
    void CheckAccess(uint16_t address) const;

    mutable std::mutex mutex_;
    std::vector<PortAccess> log_;
    std::array<uint8_t, 65536> written_{};
    std::array<std::optional<uint8_t>, 65536> inputs_{};
    bool refused_ = false;
    const bool logging_;
};
