#include "port/PortSurvey.h"

#include <algorithm>
#include <fstream>

namespace {

std::vector<uint16_t> Bases(const SystemView& system, int number) {
    std::ifstream file(ParportFolder(number, system.root / "proc") / "base-addr");
    std::vector<uint16_t> bases;
    long value = 0;
    while (file >> value)
        if (value > 0 && value < 0x10000) bases.push_back(uint16_t(value));
    return bases;
}

}  // namespace

bool PortSurvey::AnyPortReachable() const {
    return std::ranges::any_of(ports,
                               [](const SurveyedPort& port) {
                                   return port.route.kind == PortRoute::Kind::Ppdev ||
                                          port.route.kind == PortRoute::Kind::Raw;
                               }) ||
           std::ranges::any_of(boards, [](const SurveyedBoard& board) { return !board.refusal; });
}

PortSurvey SurveyPorts(const SystemView& system, const std::vector<ListedParport>& listed,
                       const PortIo& routes, const std::optional<std::string>& rawRefusal) {
    PortSurvey survey;
    for (const ListedParport& port : listed) {
        const std::filesystem::path folder = ParportFolder(port.number, system.root / "proc");
        survey.ports.push_back({port, Bases(system, port.number), FirstLine(folder / "modes"),
                                FirstLine(folder / "devices/active"),
                                port.base != 0 ? routes.RouteOf(port.base)
                                               : routes.RouteOfOutput({uint8_t(port.number)})});
    }
    for (const FtdiBoard& board : routes.Boards())
        survey.boards.push_back(SurveyBoard(system.root, board));
    if (rawRefusal) survey.rawRefusal = DiagnoseRaw(system, *rawRefusal);
    survey.driverlessCards = DriverlessParallelCards(system);
    survey.parportPcLoaded = ModuleLoaded(system, "parport_pc");
    survey.ppdevLoaded = ModuleLoaded(system, "ppdev");
    return survey;
}
