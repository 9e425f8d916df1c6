#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ftdi/FtdiCalls.h"
#include "gpio/GpioCalls.h"
#include "port/ParportFiles.h"
#include "port/ParportList.h"
#include "port/PortDiagnosis.h"
#include "port/PortGrant.h"
#include "port/PortIo.h"

// What the program may reach its ports through.
struct PortSources {
    std::shared_ptr<ParportFiles> files;
    std::vector<ListedParport> parports;
    // Raw port I/O as the kernel granted it, or why it refused.
    PortGrant raw;
    // Where the reasons of a closed way are read.
    SystemView system;
    // Where neither way is open, the simulated device; otherwise the routes
    // refuse, each with its reason.
    bool simulateWhenClosed = true;
    // Finds and opens the FTDI boards beside the ports; none where null.
    std::shared_ptr<FtdiCalls> ftdi = nullptr;
    // Lists the GPIO chips and requests their lines; none where null.
    std::shared_ptr<GpioCalls> gpio = nullptr;
};

struct OpenedPorts {
    std::unique_ptr<PortIo> port;
    // One line for each way to the ports that is closed, for the user.
    std::vector<std::string> notes;
};

// Claims every listed port through its ppdev device and routes the accesses
// (see RoutedPortIo); only where neither a ppdev device nor raw port I/O is
// to be had does the program work on a simulated device.
OpenedPorts OpenPorts(PortSources sources);

// The same through the system's own ppdev devices; the notes go to standard
// error.
std::unique_ptr<PortIo> OpenSystemPorts(std::vector<ListedParport> parports, PortGrant raw,
                                        std::shared_ptr<FtdiCalls> ftdi = nullptr,
                                        std::shared_ptr<GpioCalls> gpio = nullptr);
