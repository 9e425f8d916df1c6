#include "app/Program.h"
#include "port/ParportList.h"
#include "port/PortGrant.h"
#include "port/Timing.h"
#include "process/SettingsFilePath.h"

int main(int argc, char* argv[]) {
    return RunProgram(argc, argv,
                      {.requestPorts = &RequestPortAccess,
                       .listParports = [] { return ListedParports(); },
                       .tick = &MonotonicMilliseconds,
                       .showMessage = {},
                       .settingsPath = &SettingsFilePath});
}
