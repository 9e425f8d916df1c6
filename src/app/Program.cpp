#include "app/Program.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "app/Messages.h"
#include "app/Unit1.h"
#include "headless/HeadlessMain.h"
#include "headless/HeadlessOptions.h"
#include "port/OpenPorts.h"
#include "process/LeastPrivilege.h"
#include "process/SecureExecution.h"
#include "process/StandardStreams.h"
#include "process/TerminationSignals.h"
#include "texts/WindowLanguage.h"

int RunProgram(int argc, char* argv[], const SystemPieces& system) {
    const StandardStreams streams = OpenClosedStandardStreams();
    // Started with a capability, the user who started it must not pick the
    // code that runs with the port permission it keeps.
    std::vector<char*> arguments = ShutOutOutsideCode(argc, argv, InSecureExecution());
    argc = int(arguments.size()) - 1;
    argv = arguments.data();
    FailWritesToGoneReaders();
    // Then, with or without the window: the kernel's port permission
    // passes only to threads created after it is granted, and nothing may
    // run with the rights needed to ask for it.
    LeastPrivilegeStart start = OpenPortsWithLeastPrivilege(system.requestPorts);
    if (!start.problem.empty()) {
        std::fprintf(stderr, "velmara: not started: %s\n", start.problem.c_str());
        return EXIT_FAILURE;
    }
    // Before the application object, which aborts where it finds no display.
    const std::optional<WindowCommand> window = WindowCommandLine(argc, argv);
    if (!window) return RunHeadless(argc, argv, system, streams, std::move(start.ports));
    // The ppdev devices are opened only now, as the user the program runs as
    // from here on: group lp is what lets a user open them, so they need no
    // right of root or of a capability, and none is kept for them. An open
    // descriptor serves every thread, so this need not come earlier.
    const std::unique_ptr<PortIo> port =
        OpenSystemPorts(system.listParports(), std::move(start.ports),
                        system.ftdiCalls ? system.ftdiCalls() : nullptr,
                        system.gpioCalls ? system.gpioCalls() : nullptr);
    QApplication app(argc, argv);
    app.setWindowIcon(QIcon(QStringLiteral(":/velmara.svg")));
    // The window follows the user's language; the command line, which
    // returned above, stays English.
    const WindowLanguage language(QLocale::system());
    Messages messages(system.showMessage);
    // Before the window is made: a request to end that comes during start-up
    // then waits for the window instead of killing the program unsaved.
    TerminationSignals termination([&messages] { messages.SendToStandardError(); });

    const QString settingsFile = system.settingsPath();
    // The window saves its settings there when it closes.
    QDir().mkpath(QFileInfo(settingsFile).path());
    TForm1 form(*port, {.settingsFile = settingsFile,
                        .clocks = system.clocks,
                        .scheduling = system.scheduling,
                        .messages = messages});
    form.CutDelaysShortOn(TerminationSignals::EndRequested());
    // exit(), not quit(): quit() closes the window as the user does, and
    // that runs FormClose.
    termination.Forward([&form] {
        form.EndSession();
        QCoreApplication::exit(0);
    });
    // The session is ending: no one may be there to close a message box.
    QObject::connect(
        &app, &QGuiApplication::commitDataRequest, &form,
        [&form, &messages] {
            messages.SendToStandardError();
            form.SaveSettings();
        },
        Qt::DirectConnection);
    form.show();
    if (!window->file.isEmpty()) form.LoadOnceShown(window->file);
    const int status = app.exec();
    form.WaitForWorkers();
    return status;
}
