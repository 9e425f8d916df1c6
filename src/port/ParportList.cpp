#include "port/ParportList.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <fstream>
#include <string>
#include <system_error>

namespace {

std::filesystem::path ParportsFolder(const std::filesystem::path& procRoot) {
    return procRoot / "sys/dev/parport";
}

// The text after "parport", as a number of the kernel's numbering.
std::optional<int> NumberAfterPrefix(std::string_view name) {
    constexpr std::string_view prefix = "parport";
    const auto sameLetter = [](char a, char b) { return std::tolower(a) == b; };
    if (name.size() <= prefix.size() ||
        !std::ranges::equal(name.substr(0, prefix.size()), prefix, sameLetter))
        return std::nullopt;
    const std::string_view digits = name.substr(prefix.size());
    if (!std::ranges::all_of(digits, [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    // Digits alone: what is left to fail is a number too large.
    int number = 0;
    if (std::from_chars(digits.data(), digits.data() + digits.size(), number).ec != std::errc())
        return std::nullopt;
    return number;
}

// base-addr holds the base and the base of the extended registers, in
// decimal; only the first counts, 0 for a port without an address.
std::optional<uint16_t> ReadBase(const std::filesystem::path& folder) {
    std::ifstream file(folder / "base-addr");
    unsigned base = 0;
    if (file >> base && base < 0x10000) return uint16_t(base);
    return std::nullopt;
}

}  // namespace

std::vector<ListedParport> ListedParports(const std::filesystem::path& procRoot) {
    std::vector<ListedParport> ports;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(ParportsFolder(procRoot), error)) {
        // The kernel's own names only: "parport0", never "PARPORT0".
        const std::string name = entry.path().filename().string();
        const auto number = name.starts_with("parport") ? NumberAfterPrefix(name) : std::nullopt;
        if (!number) continue;
        if (const auto base = ReadBase(entry.path())) ports.push_back({*number, *base});
    }
    std::ranges::sort(ports, {}, &ListedParport::number);
    return ports;
}

std::optional<uint16_t> ListedParportBase(int number, const std::filesystem::path& procRoot) {
    const std::optional<uint16_t> base = ReadBase(ParportFolder(number, procRoot));
    if (base == 0) return std::nullopt;
    return base;
}

std::filesystem::path ParportFolder(int number, const std::filesystem::path& procRoot) {
    return ParportsFolder(procRoot) / ("parport" + std::to_string(number));
}

std::string ParportDevice(int number) {
    return "/dev/parport" + std::to_string(number);
}

std::optional<int> ParportNumberFromName(std::string_view text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return std::nullopt;
    text = text.substr(first, text.find_last_not_of(' ') + 1 - first);
    return NumberAfterPrefix(text);
}
