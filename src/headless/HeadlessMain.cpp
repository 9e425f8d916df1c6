#include "headless/HeadlessMain.h"

#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

#include "headless/HeadlessExit.h"
#include "headless/HeadlessImport.h"
#include "headless/HeadlessPlay.h"
#include "headless/HeadlessReport.h"
#include "headless/PortDoctor.h"
#include "process/TerminationSignals.h"
#include "util/FileNameText.h"

int RunHeadless(int argc, char* argv[], const SystemPieces& system, const StandardStreams& streams,
                PortGrant raw) {
    QCoreApplication app(argc, argv);
    app.setApplicationVersion(QStringLiteral(VELMARA_VERSION));
    // Not QCoreApplication::arguments(), which turns every byte that is no
    // UTF-8 into U+FFFD and so another file's name.
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << ArgumentText(argv[i]);
    const HeadlessCommand command = ParseHeadlessCommand(arguments);
    switch (command.kind) {
        case HeadlessCommand::Kind::Help:
            return PrintOut(HeadlessHelpText().toLocal8Bit(), streams);
        case HeadlessCommand::Kind::Version:
            return PrintOut(
                QCoreApplication::applicationName().toLocal8Bit() + " " VELMARA_VERSION "\n",
                streams);
        case HeadlessCommand::Kind::BadOptions:
            std::fprintf(stderr, "%s: %s\nTry '%s --help'.\n",
                         qPrintable(QCoreApplication::applicationName()), qPrintable(command.error),
                         qPrintable(QCoreApplication::applicationName()));
            return kExitBadOptions;
        case HeadlessCommand::Kind::Calibrate:
            return CalibrateFromCommandLine(system, streams);
        case HeadlessCommand::Kind::Ports:
            return RunPortDoctor(system, streams, std::move(raw));
        case HeadlessCommand::Kind::Import:
            return ImportFromCommandLine(command.import);
        case HeadlessCommand::Kind::Play:
        case HeadlessCommand::Kind::Serve:
            break;
    }
    const PlayEnd end = command.kind == HeadlessCommand::Kind::Serve
                            ? ServeFromCommandLine(command.play, system, streams, std::move(raw))
                            : PlayFromCommandLine(command.play, system, streams, std::move(raw));
    // With the port let go and the trace written, as the shell expects of a
    // program that a signal stopped.
    if (end.signal == 0) return end.status;
    EndBySignal(end.signal);
    return kExitSignalled + end.signal;
}
