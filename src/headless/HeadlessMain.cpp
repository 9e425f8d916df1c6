#include "headless/HeadlessMain.h"

#include <QCoreApplication>
#include <cstdio>

#include "headless/HeadlessExit.h"
#include "headless/HeadlessPlay.h"
#include "process/TerminationSignals.h"

int RunHeadless(int argc, char* argv[], const StandardStreams& streams, PortGrant raw) {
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
    const PlayEnd end = PlayFromCommandLine(command.play, streams, std::move(raw));
    // With the port let go and the trace written, as the shell expects of a
    // program that a signal stopped.
    if (end.signal == 0) return end.status;
    EndBySignal(end.signal);
    return kExitSignalled + end.signal;
}
