#pragma once

#include <optional>
#include <string>
#include <vector>

#include "ftdi/FtdiSurvey.h"
#include "port/ParportList.h"
#include "port/PortDiagnosis.h"
#include "port/PortIo.h"

// One port the kernel lists, as the kernel describes it and as the program
// would reach it.
struct SurveyedPort {
    ListedParport listed;
    // The numbers of base-addr that are addresses: the base, then the
    // extended registers' base where there is one.
    std::vector<uint16_t> bases;
    std::string modes;   // as the kernel reports them
    std::string active;  // who has the port now, as the kernel says
    PortRoute route;     // the way to the port's base, or to it by name
};

// Every way to the ports, with what closes each.
struct PortSurvey {
    std::vector<SurveyedPort> ports;
    // The FTDI boards that the ports' way found on the bus.
    std::vector<SurveyedBoard> boards;
    // Raw port I/O: none when granted.
    std::optional<PortProblem> rawRefusal;
    // Only worth telling when the kernel lists no port.
    std::vector<std::string> driverlessCards;
    bool parportPcLoaded = false;
    bool ppdevLoaded = false;

    // A port the kernel lists, or a board, that the program can play to.
    bool AnyPortReachable() const;
};

// `routes` reaches the ports `listed` and the boards (OpenPorts made it),
// which are looked at under the system's root, not opened; `rawRefusal` is
// the kernel's reason for refusing raw port I/O, none where it granted it.
PortSurvey SurveyPorts(const SystemView& system, const std::vector<ListedParport>& listed,
                       const PortIo& routes, const std::optional<std::string>& rawRefusal);
