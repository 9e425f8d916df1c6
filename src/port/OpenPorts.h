#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "port/DirectPortIo.h"
#include "port/ParportFiles.h"
#include "port/PortIo.h"

// What the program may reach its ports through.
struct PortSources {
    std::shared_ptr<ParportFiles> files;
    std::filesystem::path procRoot = "/proc";
    // Raw port I/O as the kernel granted it; null where it refused, for the
    // reason given.
    std::unique_ptr<PortIo> raw;
    std::string rawRefusal;
};

struct OpenedPorts {
    std::unique_ptr<PortIo> port;
    // One line for each way to the ports that is closed, for the user.
    std::vector<std::string> notes;
};

// Claims every port the kernel lists through its ppdev device and routes the
// accesses (see RoutedPortIo); only where neither a ppdev device nor raw
// port I/O is to be had does the program work on a simulated device.
OpenedPorts OpenPorts(PortSources sources);

// The same on the system's own devices, with raw port I/O as `access` says;
// the notes go to standard error.
std::unique_ptr<PortIo> OpenSystemPorts(const RawPortAccess& access);
