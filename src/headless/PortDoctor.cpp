#include "headless/PortDoctor.h"

#include <QByteArray>

#include "ftdi/FtdiRefusalText.h"
#include "gpio/GpioLineText.h"
#include "gpio/GpioRefusalText.h"
#include "headless/HeadlessExit.h"
#include "headless/HeadlessReport.h"
#include "port/OpenPorts.h"

namespace {

std::string Bases(const std::vector<uint16_t>& bases) {
    if (bases.empty()) return "no I/O address";
    std::string text = "base";
    for (uint16_t base : bases) text += " " + HexAddress(base);
    return text;
}

// The reason, then its mend on a line of its own where there is one.
std::string Problem(const PortProblem& problem, const char* indent) {
    const std::string mend = ProblemMend(problem);
    return ProblemReason(problem) + "\n" +
           (mend.empty() ? std::string() : std::string(indent) + "mend: " + mend + "\n");
}

std::string Way(const PortRoute& route) {
    switch (route.kind) {
        case PortRoute::Kind::Ppdev:
        case PortRoute::Kind::Simulated:
        case PortRoute::Kind::Usb:
        case PortRoute::Kind::Gpio:
            return WayName(route) + "\n";
        case PortRoute::Kind::Raw:
            // The device's reason still says how to do without raw port I/O.
            return WayName(route) +
                   (route.problem ? "; ppdev: " + Problem(*route.problem, "    ") : "\n");
        case PortRoute::Kind::Refused:
            break;
    }
    return WayName(route) + ": " +
           (route.problem ? Problem(*route.problem, "  ") : route.refusal + "\n");
}

std::string PortLines(const SurveyedPort& port) {
    const std::string name = "parport" + std::to_string(port.listed.number);
    return name + ": " + ParportDevice(port.listed.number) + ", " + Bases(port.bases) +
           (port.listed.base == 0 ? " (named " + name + ")" : std::string()) + ", modes " +
           (port.modes.empty() ? "unknown" : port.modes) + ", held by " +
           (port.active.empty() ? "unknown" : port.active) + "\n  way: " + Way(port.route);
}

// A board with what the kernel shows of it, then the way, or the reason
// there is none and its mend.
std::string BoardLines(const SurveyedBoard& surveyed) {
    const FtdiBoard& board = surveyed.board;
    std::string text = board.PortText() + ": " + board.chip;
    if (board.channel) text += std::string(" channel ") + board.channel;
    text += board.serial.empty() ? ", no serial" : ", serial " + board.serial;
    text += ", USB " + board.UsbPath() + ", driver " +
            (surveyed.driver.empty() ? "none" : surveyed.driver) + ", " +
            (surveyed.mayOpen ? "may open " : "may not open ") + board.DeviceNode() + "\n  way: ";
    if (!surveyed.refusal)
        return text + WayName({PortRoute::Kind::Usb, FtdiBoardName(board), {}}) + "\n";
    const std::string mend = FtdiRefusalMend(*surveyed.refusal);
    return text + "none: " + FtdiRefusalReason(board, *surveyed.refusal, surveyed.holders) + "\n" +
           (mend.empty() ? std::string() : "  mend: " + mend + "\n");
}

std::string NoPortLines(const PortSurvey& survey) {
    std::string text = "The kernel lists no parallel port.\n";
    for (const std::string& card : survey.driverlessCards)
        text +=
            "PCI parallel-port card " + card + " has no driver\n  mend: sudo modprobe parport_pc\n";
    if (!survey.parportPcLoaded)
        text += "parport_pc is not loaded\n  mend: sudo modprobe parport_pc\n";
    if (!survey.ppdevLoaded) text += "ppdev is not loaded\n  mend: sudo modprobe ppdev\n";
    return text;
}

}  // namespace

std::string WayName(const PortRoute& route) {
    switch (route.kind) {
        case PortRoute::Kind::Ppdev:
            return "ppdev, " + route.device;
        case PortRoute::Kind::Raw:
            return "raw port I/O";
        case PortRoute::Kind::Simulated:
            return "simulated device";
        case PortRoute::Kind::Usb:
            return "libftdi, " + route.device;
        case PortRoute::Kind::Gpio:
            return "GPIO character device, " + route.device;
        case PortRoute::Kind::Refused:
            break;
    }
    return "none";
}

std::string PortDoctorText(const PortSurvey& survey) {
    std::string text;
    for (const SurveyedPort& port : survey.ports) text += PortLines(port);
    if (survey.ports.empty()) text += NoPortLines(survey);
    for (const SurveyedBoard& board : survey.boards) text += BoardLines(board);
    text += "raw port I/O (port banks, addresses the kernel does not list): ";
    text += survey.rawRefusal ? "refused: " + Problem(*survey.rawRefusal, "  ") : "granted\n";
    return text;
}

std::string GpioChipsText(const std::vector<GpioChip>& chips) {
    std::string text;
    for (const GpioChip& chip : chips) {
        text += chip.name + ": " + chip.DeviceNode();
        if (chip.refusal) {
            text += ", refused: " + GpioRefusalText(chip.name, *chip.refusal) + "\n";
            continue;
        }
        text += ", label " + (chip.label.empty() ? "none" : chip.label) + ", " +
                std::to_string(chip.lines.size()) + " lines\n  lines:";
        for (unsigned offset = 0; offset < chip.lines.size(); ++offset)
            text += (offset ? ", " : " ") + std::to_string(offset) +
                    (chip.lines[offset].name.empty() ? "" : " " + chip.lines[offset].name);
        text += "\n";
        for (unsigned offset = 0; offset < chip.lines.size(); ++offset) {
            const GpioLine& line = chip.lines[offset];
            if (!line.used) continue;
            text += "  held: line " + std::to_string(offset) +
                    (line.name.empty() ? "" : " " + line.name) + " by " +
                    (line.consumer.empty() ? "a consumer without a name" : line.consumer) + "\n";
        }
        text += "  port text: " + GpioChipPortText(chip) + "\n";
    }
    return text;
}

int RunPortDoctor(const SystemPieces& system, const StandardStreams& streams, PortGrant raw) {
    const std::vector<ListedParport> listed = system.listParports();
    const SystemView view = ThisSystem();
    const std::optional<std::string> rawRefusal =
        raw.device ? std::nullopt : std::optional(raw.refusal);
    OpenedPorts opened = OpenPorts({.files = std::make_shared<SystemParportFiles>(),
                                    .parports = listed,
                                    .raw = std::move(raw),
                                    .system = view,
                                    .simulateWhenClosed = false,
                                    .ftdi = system.ftdiCalls ? system.ftdiCalls() : nullptr,
                                    .gpio = system.gpioCalls ? system.gpioCalls() : nullptr});
    const PortSurvey survey = SurveyPorts(view, listed, *opened.port, rawRefusal);
    const int printed = PrintOut(
        QByteArray::fromStdString(PortDoctorText(survey) + GpioChipsText(opened.port->GpioChips())),
        streams);
    if (printed != kExitDone) return printed;
    return survey.AnyPortReachable() ? kExitDone : kExitError;
}
