#include "gpio/GpioLineText.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::ranges::equal(text.substr(0, prefix.size()), prefix, [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == b;
           });
}

// A line by its offset, or by its name where the chip's driver names it.
std::optional<unsigned> LineOf(std::string_view text, const GpioChip& chip) {
    unsigned offset = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), offset);
    if (error == std::errc() && end == text.data() + text.size()) {
        // Where the lines could not be listed, the request tells whether
        // the offset exists.
        if (chip.refusal || offset < chip.lines.size()) return offset;
        return std::nullopt;
    }
    const auto named = std::ranges::find(chip.lines, text, &GpioLine::name);
    if (text.empty() || named == chip.lines.end()) return std::nullopt;
    return unsigned(named - chip.lines.begin());
}

std::optional<GpioLineSet> LinesOf(std::string_view lines, const GpioChip& chip) {
    GpioLineSet set{chip.name, {}};
    if (lines.empty()) {
        if (chip.refusal || chip.lines.size() != set.offsets.size()) return std::nullopt;
        for (unsigned line = 0; line < set.offsets.size(); ++line) set.offsets[line] = line;
        return set;
    }
    size_t count = 0;
    for (size_t start = 0; start <= lines.size(); ++count) {
        const size_t comma = std::min(lines.find(',', start), lines.size());
        const std::optional<unsigned> line = LineOf(lines.substr(start, comma - start), chip);
        if (!line || count == set.offsets.size()) return std::nullopt;
        set.offsets[count] = *line;
        start = comma + 1;
    }
    if (count != set.offsets.size()) return std::nullopt;
    std::array<unsigned, 8> sorted = set.offsets;
    std::ranges::sort(sorted);
    if (std::ranges::adjacent_find(sorted) != sorted.end()) return std::nullopt;
    return set;
}

}  // namespace

bool NamesGpioLines(std::string_view text) {
    return StartsWithNoCase(text, "gpiochip") || StartsWithNoCase(text, "gpio:");
}

std::optional<GpioLineSet> GpioLineSetOfText(std::string_view text,
                                             const std::vector<GpioChip>& chips) {
    std::string_view chipText;
    std::string_view lines;
    const GpioChip* chip = nullptr;
    if (StartsWithNoCase(text, "gpio:")) {
        // A label may hold anything but the colon before the lines.
        chipText = text.substr(5);
        const size_t colon = chipText.rfind(':');
        if (colon != std::string_view::npos) {
            lines = chipText.substr(colon + 1);
            chipText = chipText.substr(0, colon);
            if (lines.empty()) return std::nullopt;
        }
        const auto found = std::ranges::find(chips, chipText, &GpioChip::label);
        if (!chipText.empty() && found != chips.end()) chip = &*found;
    } else if (StartsWithNoCase(text, "gpiochip")) {
        const size_t colon = text.find(':');
        chipText = text.substr(0, colon);
        if (colon != std::string_view::npos) {
            lines = text.substr(colon + 1);
            if (lines.empty()) return std::nullopt;
        }
        const auto found = std::ranges::find_if(chips, [chipText](const GpioChip& listed) {
            return StartsWithNoCase(listed.name, "gpiochip") &&
                   listed.name.size() == chipText.size() &&
                   listed.name.substr(8) == chipText.substr(8);
        });
        if (found != chips.end()) chip = &*found;
    }
    if (!chip) return std::nullopt;
    return LinesOf(lines, *chip);
}

std::string GpioChipPortText(const GpioChip& chip) {
    constexpr size_t kLines = std::tuple_size_v<decltype(GpioLineSet::offsets)>;
    if (chip.lines.size() == kLines) return chip.name;
    std::string text = chip.name + ":";
    size_t taken = 0;
    for (unsigned offset = 0; offset < chip.lines.size() && taken < kLines; ++offset) {
        if (chip.lines[offset].used) continue;
        text += (taken++ ? "," : "") + GpioLineName(chip, offset);
    }
    return text;
}

std::string GpioLineName(const GpioChip& chip, unsigned offset) {
    if (offset < chip.lines.size() && !chip.lines[offset].name.empty())
        return chip.lines[offset].name;
    return std::to_string(offset);
}

std::string GpioLinesName(const GpioLineSet& set, const std::vector<GpioChip>& chips) {
    const auto chip = std::ranges::find(chips, set.chip, &GpioChip::name);
    std::string name = set.chip;
    if (chip != chips.end() && !chip->label.empty()) name += " (" + chip->label + ")";
    name += " lines";
    for (size_t bit = 0; bit < set.offsets.size(); ++bit) {
        const unsigned offset = set.offsets[bit];
        name += (bit ? ", " : " ") +
                (chip != chips.end() ? GpioLineName(*chip, offset) : std::to_string(offset));
    }
    return name;
}
