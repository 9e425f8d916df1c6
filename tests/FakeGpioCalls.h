#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "gpio/GpioCalls.h"

// The chips a test gives the machine, answering as libgpiod would: each
// request of a chip's lines, the values each set call wrote, what the lines
// read, the requests still held, and a refusal where the test sets one.
class FakeGpioCalls : public GpioCalls {
public:
    struct Requested {
        GpioLineSet set;
        bool output = false;
    };

    explicit FakeGpioCalls(std::vector<GpioChip> chips) : chips_(std::move(chips)) {}

    std::vector<GpioChip> Chips() override { return chips_; }

    std::variant<std::unique_ptr<GpioLines>, GpioRefusal> Request(const GpioLineSet& set,
                                                                  bool output) override {
        if (const auto refusal = refusals.find(set.chip); refusal != refusals.end())
            return refusal->second;
        requests.push_back({set, output});
        return std::make_unique<Lines>(*this);
    }

    std::vector<Requested> requests;
    // Each set call's value, one entry a call.
    std::vector<uint8_t> sets;
    uint8_t inputs = 0;
    int held = 0;
    bool gone = false;
    std::map<std::string, GpioRefusal> refusals;

private:
    class Lines : public GpioLines {
    public:
        explicit Lines(FakeGpioCalls& calls) : calls_(calls) { ++calls_.held; }
        ~Lines() override { --calls_.held; }
        bool Set(uint8_t value) override {
            if (calls_.gone) return false;
            calls_.sets.push_back(value);
            return true;
        }
        std::optional<uint8_t> Get() override {
            if (calls_.gone) return std::nullopt;
            return calls_.inputs;
        }

    private:
        FakeGpioCalls& calls_;
    };

    std::vector<GpioChip> chips_;
};

// A Raspberry Pi's header chip, its 58 lines named GPIO0 to GPIO57, GPIO4
// held by the kernel's one-wire driver; and QEMU's PL061 of eight unnamed
// lines, line 3 held by the power key.
inline std::vector<GpioChip> PiAndPl061Chips() {
    GpioChip pi{"gpiochip0", "pinctrl-bcm2711", {}};
    for (int line = 0; line < 58; ++line) pi.lines.push_back({"GPIO" + std::to_string(line), {}});
    pi.lines[4] = {"GPIO4", "onewire@0", true};
    GpioChip pl061{"gpiochip1", "9030000.pl061", std::vector<GpioLine>(8)};
    pl061.lines[3] = {"", "PWR", true};
    return {pi, pl061};
}
