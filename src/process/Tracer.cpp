#include "process/Tracer.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <iterator>

namespace {

std::string FileText(const std::string& path) {
    std::ifstream file(path);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

}  // namespace

std::optional<pid_t> TracerPidInStatus(std::string_view status) {
    constexpr std::string_view kField = "TracerPid:";
    for (size_t start = 0; start < status.size();) {
        const size_t end = std::min(status.find('\n', start), status.size());
        std::string_view line = status.substr(start, end - start);
        start = end + 1;
        if (!line.starts_with(kField)) continue;
        line.remove_prefix(kField.size());
        line.remove_prefix(std::min(line.find_first_not_of(" \t"), line.size()));
        pid_t pid = 0;
        const auto [rest, error] = std::from_chars(line.data(), line.data() + line.size(), pid);
        if (error != std::errc() || rest != line.data() + line.size() || pid <= 0)
            return std::nullopt;
        return pid;
    }
    return std::nullopt;
}

std::optional<Tracer> FindTracer() {
    const std::optional<pid_t> pid = TracerPidInStatus(FileText("/proc/self/status"));
    if (!pid) return std::nullopt;
    std::string name = FileText("/proc/" + std::to_string(*pid) + "/comm");
    if (name.ends_with('\n')) name.pop_back();
    return Tracer{*pid, name};
}
