#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "device/PrinterLines.h"
#include "record/RecordLayout.h"
#include "record/RecordedAccess.h"

// The record as an IEEE 1364 value change dump, time from the layout's start
// in the coarsest step at which every level each line took lasts a step or
// more (a change of one line never falls into the step of its previous
// change, of the start or of the end; changes of different lines may share
// one), the layout's step at most: times are rounded down to their step, so
// their order stays. One scope for the base address. A printer port shows its
// pins: D0..D7 as written, the control lines as written, the status lines as
// read. A port bank shows each port's bits (P0_D0..P6_D7) as written or read
// and its configuration register's (CFG_D0..CFG_D7). Every line is one bit:
// the sigrok library that PulseView and sigrok-cli read dumps with stops at
// the first value of a wider one. Only changes are dumped.
class VcdDump {
public:
    // Past this size the dump takes no more accesses, and counts them lost.
    static constexpr size_t kMaxBytes = size_t(256) << 20;

    explicit VcdDump(const RecordLayout& layout);

    // Accesses in the order they were made.
    void Add(const RecordedAccess& access);
    // `count` accesses went missing.
    void NoteLost(uint64_t count);
    // Closes the dump at `end`; its header says how many accesses were lost.
    std::string Finish(int64_t end);
    uint64_t Lost() const { return lost_; }

private:
    struct Line {
        std::string name;
        PrinterLine level;
        char id;
        int shown = -1;  // none yet
        int64_t changed = 0;
    };
    struct Register {
        uint16_t address;
        bool reads;
        bool writes;
        std::vector<Line> lines;
    };

    void AddRegister(uint16_t offset, bool reads, bool writes, std::vector<Line> lines);
    void Show(Register& reg, uint8_t value, int64_t time);
    Register* RegisterAt(uint16_t address);
    void NarrowStep(int64_t earlier, int64_t later);
    void RoundTimes();

    RecordLayout layout_;
    std::vector<Register> registers_;
    std::string text_;
    // Where the header states the step, and where it can take a comment.
    size_t timescaleAt_ = 0;
    size_t headerEnd_ = 0;
    // Where the changes begin, each time in nanoseconds until the end.
    size_t changesAt_ = 0;
    int64_t shownTime_ = 0;
    int64_t step_;
    uint64_t lost_ = 0;
};
