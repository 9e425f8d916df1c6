#include "app/Program.h"
#include "port/Calibration.h"
#include "port/ParportList.h"
#include "port/PortGrant.h"
#include "process/SchedulingCalls.h"
#include "process/SettingsFilePath.h"

int main(int argc, char* argv[]) {
    return RunProgram(argc, argv,
                      {.requestPorts = &RequestPortAccess,
                       .listParports = [] { return ListedParports(); },
                       .ftdiCalls = [] { return SystemFtdiCalls(); },
                       .gpioCalls = [] { return SystemGpioCalls(); },
                       .clocks = SystemCalibrationClocks(),
                       .scheduling = SystemSchedulingCalls(),
                       .showMessage = {},
                       .settingsPath = &SettingsFilePath});
}
