#include "port/ParportList.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <string>
#include <system_error>

namespace {

std::filesystem::path ParportFolder(const std::filesystem::path& procRoot) {
    return procRoot / "sys/dev/parport";
}

// The folder "parport12" gives 12; "default" and the like give nothing.
std::optional<int> ParportNumber(const std::string& name) {
    const std::string prefix = "parport";
    if (!name.starts_with(prefix) || name.size() == prefix.size()) return std::nullopt;
    int number = 0;
    const char* end = name.data() + name.size();
    const auto [stop, error] = std::from_chars(name.data() + prefix.size(), end, number);
    if (error != std::errc() || stop != end) return std::nullopt;
    return number;
}

// base-addr holds the base and the base of the extended registers, in
// decimal; only the first counts.
std::optional<uint16_t> ReadBase(const std::filesystem::path& folder) {
    std::ifstream file(folder / "base-addr");
    unsigned base = 0;
    if (file >> base && base > 0 && base < 0x10000) return uint16_t(base);
    return std::nullopt;
}

}  // namespace

std::vector<ListedParport> ListedParports(const std::filesystem::path& procRoot) {
    std::vector<ListedParport> ports;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(ParportFolder(procRoot), error)) {
        const auto number = ParportNumber(entry.path().filename().string());
        if (!number) continue;
        if (const auto base = ReadBase(entry.path())) ports.push_back({*number, *base});
    }
    std::ranges::sort(ports, {}, &ListedParport::number);
    return ports;
}

std::optional<uint16_t> ListedParportBase(int number, const std::filesystem::path& procRoot) {
    return ReadBase(ParportFolder(procRoot) / ("parport" + std::to_string(number)));
}
