#include "record/VcdDump.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "port/PortIo.h"
#include "port/PrinterInitPulse.h"
#include "port/PrinterPort.h"
#include "record/DumpStep.h"
#include "sevenport/ConfigurationByte.h"
#include "sevenport/PortSelection.h"

namespace {

// VCD's identifiers are printable characters; one each is enough here.
constexpr char kFirstId = '!';

// A name as the tools take it: one word.
std::string WordOf(const char* name) {
    std::string word = name;
    std::ranges::replace(word, ' ', '_');
    return word;
}

std::vector<PrinterLine> DataBits() {
    std::vector<PrinterLine> bits;
    for (int bit = 0; bit < 8; ++bit) bits.push_back({nullptr, uint8_t(1 << bit), false});
    return bits;
}

}  // namespace

VcdDump::VcdDump(const RecordLayout& layout) : layout_(layout), step_(layout.stepAtMost) {
    const auto byteLines = [](const std::string& prefix) {
        std::vector<Line> lines;
        int bit = 0;
        for (const PrinterLine& level : DataBits())
            lines.push_back({prefix + "D" + std::to_string(bit++), level, 0});
        return lines;
    };
    const auto namedLines = [](const auto& table) {
        std::vector<Line> lines;
        for (const PrinterLine& level : table) lines.push_back({WordOf(level.name), level, 0});
        return lines;
    };
    if (layout.printer) {
        AddRegister(kDataRegister, false, true, byteLines(""));
        AddRegister(kControlRegister, false, true, namedLines(kControlLines));
        AddRegister(kStatusRegister, true, false, namedLines(kStatusLines));
    } else {
        for (int port = 0; port < PortSelection::kPorts; ++port)
            AddRegister(uint16_t(port), true, true, byteLines("P" + std::to_string(port) + "_"));
        AddRegister(kConfigurationRegister, false, true, byteLines("CFG_"));
    }
    std::string scope = "port_" + layout.named;
    if (layout.named.empty()) {
        scope = (layout.printer ? "port_" : "bank_") + HexAddress(layout.base);
        scope.pop_back();  // the address's "h": the tools take a plain word
    }
    text_ = "$version Velmara $end\n$timescale ";
    timescaleAt_ = text_.size();
    text_ += TimescaleText(kFinestDumpStep) + " $end\n";
    headerEnd_ = text_.size();
    text_ += "$scope module " + scope + " $end\n";
    for (const Register& reg : registers_)
        for (const Line& line : reg.lines)
            text_ += std::string("$var wire 1 ") + line.id + " " + line.name + " $end\n";
    text_ += "$upscope $end\n$enddefinitions $end\n#0\n$dumpvars\n";
    for (const Register& reg : registers_)
        for (const Line& line : reg.lines) text_ += std::string("x") + line.id + "\n";
    text_ += "$end\n";
    changesAt_ = text_.size();
}

void VcdDump::AddRegister(uint16_t offset, bool reads, bool writes, std::vector<Line> lines) {
    char id = char(kFirstId);
    for (const Register& reg : registers_) id = char(id + reg.lines.size());
    for (Line& line : lines) line.id = id++;
    registers_.push_back({uint16_t(layout_.base + offset), reads, writes, std::move(lines)});
}

VcdDump::Register* VcdDump::RegisterAt(uint16_t address) {
    const auto found = std::ranges::find(registers_, address, &Register::address);
    return found == registers_.end() ? nullptr : &*found;
}

void VcdDump::Add(const RecordedAccess& access) {
    if (text_.size() >= kMaxBytes) {
        ++lost_;
        return;
    }
    // Accesses from two threads may reach the ring a little out of order,
    // and the first ones may come just before the start was read.
    const int64_t time = std::max(access.time - layout_.start, shownTime_);
    using Kind = RecordedAccess::Kind;
    switch (access.kind) {
        case Kind::In:
        case Kind::Out:
            if (Register* reg = RegisterAt(access.address);
                reg && (access.kind == Kind::In ? reg->reads : reg->writes))
                Show(*reg, access.value, time);
            break;
        case Kind::ResetBegin:
        case Kind::ResetEnd:
            if (layout_.printer && layout_.resetPrinter == int(access.address))
                Show(*RegisterAt(uint16_t(layout_.base + kControlRegister)),
                     access.kind == Kind::ResetBegin ? kInitPulseLow : kInitPulseHigh, time);
            break;
    }
}

void VcdDump::Show(Register& reg, uint8_t value, int64_t time) {
    for (Line& line : reg.lines) {
        const int level = LineHigh(value, line.level) ? 1 : 0;
        if (level == line.shown) continue;
        NarrowStep(line.changed, time);
        line.changed = time;
        if (time != shownTime_) {
            text_ += "#" + std::to_string(time) + "\n";
            shownTime_ = time;
        }
        line.shown = level;
        text_ += char('0' + level);
        text_ += line.id;
        text_ += '\n';
    }
}

void VcdDump::NarrowStep(int64_t earlier, int64_t later) {
    // Two changes at one time are one already.
    if (later > earlier) step_ = std::min(step_, StepThatParts(earlier, later));
}

void VcdDump::NoteLost(uint64_t count) {
    lost_ += count;
}

std::string VcdDump::Finish(int64_t end) {
    const int64_t time = std::max(end - layout_.start, shownTime_);
    if (time > shownTime_) text_ += "#" + std::to_string(time) + "\n";
    // The last level of every line lasts to the end.
    NarrowStep(shownTime_, time);
    RoundTimes();
    // In the header: the sigrok library reads no comment among the changes.
    if (lost_ != 0)
        text_.insert(headerEnd_, "$comment " + std::to_string(lost_) + " accesses lost $end\n");
    text_.replace(timescaleAt_, TimescaleText(kFinestDumpStep).size(), TimescaleText(step_));
    return std::move(text_);
}

void VcdDump::RoundTimes() {
    if (step_ == kFinestDumpStep) return;
    // In place: a time rounded down to its step is no longer than it was,
    // and times that fall into one step become one.
    size_t to = changesAt_;
    int64_t written = 0;  // the changes begin at time 0
    for (size_t from = changesAt_; from < text_.size();) {
        const size_t next = text_.find('\n', from) + 1;
        if (text_[from] != '#') {
            std::copy(text_.begin() + ptrdiff_t(from), text_.begin() + ptrdiff_t(next),
                      text_.begin() + ptrdiff_t(to));
            to += next - from;
        } else {
            int64_t time = 0;
            std::from_chars(text_.data() + from + 1, text_.data() + next - 1, time);
            if (time / step_ != written) {
                written = time / step_;
                const std::string stamp = "#" + std::to_string(written) + "\n";
                text_.replace(to, stamp.size(), stamp);
                to += stamp.size();
            }
        }
        from = next;
    }
    text_.resize(to);
}
