#include "port/PortDiagnosis.h"

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QString>
#include <QStringList>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

#include "port/ParportList.h"
#include "port/PortInstructions.h"

namespace {

std::filesystem::path Under(const SystemView& system, const std::string& path) {
    return system.root / std::filesystem::path(path).relative_path();
}

// The name and members of a group of /etc/group by its id.
struct GroupEntry {
    std::string name;
    QStringList members;
};

std::optional<GroupEntry> GroupById(const SystemView& system, unsigned gid) {
    std::ifstream file(Under(system, "/etc/group"));
    std::string line;
    while (std::getline(file, line)) {
        const QStringList fields = QString::fromStdString(line).split(':');
        if (fields.size() < 4 || fields[2] != QString::number(gid)) continue;
        return GroupEntry{fields[0].toStdString(), fields[3].split(',', Qt::SkipEmptyParts)};
    }
    return std::nullopt;
}

// The device's group as /etc/group names it; without either, lp, the group
// that Debian's rules give the devices.
PortProblem GroupProblem(const SystemView& system, const std::string& device) {
    struct stat status {};
    std::optional<GroupEntry> group;
    if (stat(Under(system, device).c_str(), &status) == 0) group = GroupById(system, status.st_gid);
    if (!group) return {PortProblem::Cause::NotInGroup, device, "lp", system.user};
    const bool listed = group->members.contains(QString::fromStdString(system.user));
    const bool inLogin =
        std::ranges::find(system.groups, unsigned(status.st_gid)) != system.groups.end();
    if (listed && !inLogin) return {PortProblem::Cause::GroupNotInLogin, device, group->name, {}};
    if (!listed && !inLogin)
        return {PortProblem::Cause::NotInGroup, device, group->name, system.user};
    // In the group, and still refused: the device's own mode.
    return {PortProblem::Cause::Other, device, std::strerror(EACCES), {}};
}

std::string JoinedNames(const std::vector<std::string>& names) {
    std::string joined;
    for (const std::string& name : names) joined += (joined.empty() ? "" : ", ") + name;
    return joined;
}

}  // namespace

SystemView ThisSystem() {
    SystemView system;
    if (const passwd* entry = getpwuid(geteuid())) system.user = entry->pw_name;
    std::vector<gid_t> groups(size_t(std::max(getgroups(0, nullptr), 0)));
    groups.resize(size_t(std::max(getgroups(int(groups.size()), groups.data()), 0)));
    system.groups.assign(groups.begin(), groups.end());
    system.groups.push_back(getegid());
    std::error_code error;
    system.executable = std::filesystem::read_symlink("/proc/self/exe", error).string();
    system.portSpace = VELMARA_HAS_PORT_IO;
    return system;
}

PortProblem DiagnoseOpen(const SystemView& system, int number, int error) {
    const std::string device = ParportDevice(number);
    switch (error) {
        case ENOENT:
        case ENXIO:
        case ENODEV:
            return {PortProblem::Cause::PpdevNotLoaded, device, {}, {}};
        case EACCES:
        case EPERM:
            return GroupProblem(system, device);
        default:
            return {PortProblem::Cause::Other, device, std::strerror(error), {}};
    }
}

PortProblem DiagnoseClaim(const SystemView& system, int number, int error) {
    const std::string device = ParportDevice(number);
    if (error != EBUSY && error != ENXIO)
        return {PortProblem::Cause::Other,
                device,
                std::string("cannot claim the port: ") + std::strerror(error),
                {}};
    const std::vector<std::string> holders = ParportHolders(system, number);
    const bool lp = std::ranges::any_of(
        holders, [](const std::string& holder) { return holder.starts_with("lp"); });
    if (lp) return {PortProblem::Cause::HeldByLp, device, "lp", {}};
    return {PortProblem::Cause::HeldByOther, device, JoinedNames(holders), {}};
}

PortProblem DiagnoseRaw(const SystemView& system, const std::string& refusal) {
    if (!system.portSpace) return {PortProblem::Cause::NoPortSpace, {}, {}, {}};
    if (const std::string mode = LockdownMode(system); !mode.empty())
        return {PortProblem::Cause::Lockdown, {}, mode, {}};
    if (refusal == std::strerror(EPERM))
        return {PortProblem::Cause::NoCapability, {}, system.executable, {}};
    return {PortProblem::Cause::Other, {}, refusal, {}};
}

std::vector<std::string> ParportHolders(const SystemView& system, int number) {
    const std::filesystem::path folder = ParportFolder(number, Under(system, "/proc")) / "devices";
    std::vector<std::string> holders;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (entry.is_directory(error)) holders.push_back(entry.path().filename().string());
    std::ranges::sort(holders);
    const std::string active = FirstLine(folder / "active");
    if (!active.empty() && active != "none" && std::ranges::find(holders, active) == holders.end())
        holders.push_back(active);
    return holders;
}

std::string FirstLine(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    return line;
}

// The file lists every mode, the one in force in brackets:
// "none [integrity] confidentiality".
std::string LockdownMode(const SystemView& system) {
    const std::string modes = FirstLine(Under(system, "/sys/kernel/security/lockdown"));
    const size_t open = modes.find('[');
    const size_t close = modes.find(']', open);
    if (open == std::string::npos || close == std::string::npos) return {};
    const std::string mode = modes.substr(open + 1, close - open - 1);
    return mode == "none" ? std::string() : mode;
}

std::vector<std::string> DriverlessParallelCards(const SystemView& system) {
    std::vector<std::string> cards;
    std::error_code error;
    for (const auto& entry :
         std::filesystem::directory_iterator(Under(system, "/sys/bus/pci/devices"), error)) {
        const bool parallel = FirstLine(entry.path() / "class").starts_with("0x0701");
        if (parallel && !std::filesystem::exists(entry.path() / "driver", error))
            cards.push_back(entry.path().filename().string());
    }
    std::ranges::sort(cards);
    return cards;
}

bool ModuleLoaded(const SystemView& system, const std::string& name) {
    std::error_code error;
    return std::filesystem::exists(Under(system, "/sys/module") / name, error);
}
