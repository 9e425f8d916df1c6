#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "port/PortProblem.h"

// What the diagnosis reads: the files of the system under `root` (its
// /proc, /sys, /dev and /etc/group; tests put a folder of their own there),
// who runs the program and the executable that a capability would go to.
struct SystemView {
    std::filesystem::path root = "/";
    std::string user;
    // The groups of this login, the effective one included.
    std::vector<unsigned> groups;
    std::string executable;
    // The processor has an I/O address space beside its memory, as x86 ones
    // do; without one, raw port I/O does not exist at all. ThisSystem() tells
    // this processor's; a tree of a test's own has one unless it says not,
    // whatever machine the test runs on.
    bool portSpace = true;
};

// The running system, as the process sees it now.
SystemView ThisSystem();

// Why /dev/parportN did not open with `error` (an errno): a missing device
// means ppdev is not loaded; a refused one, the group that may open it (the
// device's group, named by /etc/group), which the user is either not in at
// all or not in this login.
PortProblem DiagnoseOpen(const SystemView& system, int number, int error);

// Why parportN could not be claimed with `error`: the holders that the
// kernel lists for the port name the printer driver, or another.
PortProblem DiagnoseClaim(const SystemView& system, int number, int error);

// Why raw port I/O was refused with the kernel's words `refusal`: a
// processor without I/O ports wins, for nothing grants what is not there;
// then lockdown, for no capability helps against it.
PortProblem DiagnoseRaw(const SystemView& system, const std::string& refusal);

// The drivers and programs registered on parportN (the folders under its
// devices/), then the one that has it now (devices/active) when that is
// another; none for a free port.
std::vector<std::string> ParportHolders(const SystemView& system, int number);

// The first line of a file, without its end; empty when unreadable.
std::string FirstLine(const std::filesystem::path& file);

// The kernel's lockdown mode ("integrity", "confidentiality"); empty when
// it is not locked down or does not tell.
std::string LockdownMode(const SystemView& system);

// The PCI addresses of parallel-port cards (class 0701xx) that no driver
// has taken.
std::vector<std::string> DriverlessParallelCards(const SystemView& system);

// The kernel module `name` is loaded (or built in with parameters).
bool ModuleLoaded(const SystemView& system, const std::string& name);
