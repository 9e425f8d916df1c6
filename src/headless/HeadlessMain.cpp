#include "headless/HeadlessMain.h"

#include <QCoreApplication>
#include <cstdio>

#include "headless/HeadlessExit.h"
#include "headless/HeadlessPlay.h"
#include "process/LeastPrivilege.h"

int RunHeadless(int argc, char* argv[]) {
    // First of all, as for the window: asked for with the rights the program
    // was started with, which are then given up before anything else runs.
    LeastPrivilegeStart start = OpenPortsWithLeastPrivilege(&RequestPortAccess);
    if (!start.problem.empty()) {
        std::fprintf(stderr, "velmara: not started: %s\n", start.problem.c_str());
        return kExitError;
    }
    QCoreApplication app(argc, argv);
    app.setApplicationVersion(QStringLiteral(VELMARA_VERSION));
    const HeadlessCommand command = ParseHeadlessCommand(QCoreApplication::arguments());
    switch (command.kind) {
        case HeadlessCommand::Kind::Help:
            std::fputs(qPrintable(HeadlessHelpText()), stdout);
            return kExitDone;
        case HeadlessCommand::Kind::Version:
            std::printf("%s %s\n", qPrintable(QCoreApplication::applicationName()),
                        VELMARA_VERSION);
            return kExitDone;
        case HeadlessCommand::Kind::BadOptions:
            std::fprintf(stderr, "%s: %s\nTry '%s --help'.\n",
                         qPrintable(QCoreApplication::applicationName()), qPrintable(command.error),
                         qPrintable(QCoreApplication::applicationName()));
            return kExitBadOptions;
        case HeadlessCommand::Kind::Calibrate:
            return CalibrateFromCommandLine();
        case HeadlessCommand::Kind::Play:
            break;
    }
    return PlayFromCommandLine(command.play, std::move(start.ports));
}
