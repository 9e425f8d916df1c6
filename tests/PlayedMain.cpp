// The test builds of the program: the kernel is never asked for the ports,
// its answer is played, so that what follows a grant can be watched on a
// machine that grants nothing; not even a machine's real parallel port is
// listed, so none is ever claimed.
#include "app/Program.h"
#include "port/Calibration.h"
#include "port/SimulatedPortIo.h"
#include "process/SchedulingCalls.h"
#include "process/SettingsFilePath.h"

namespace {

PortGrant PlayedAnswer() {
    if (VELMARA_PLAYED_GRANT)
        return {std::make_unique<SimulatedPortIo>(SimulatedPortIo::Log::Off), {}};
    return {nullptr, "refused as played"};
}

}  // namespace

int main(int argc, char* argv[]) {
    return RunProgram(argc, argv,
                      {.requestPorts = &PlayedAnswer,
                       .listParports = [] { return std::vector<ListedParport>{}; },
                       .clocks = SystemCalibrationClocks(),
                       .scheduling = SystemSchedulingCalls(),
                       .showMessage = {},
                       .settingsPath = &SettingsFilePath});
}
