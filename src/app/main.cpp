#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <memory>

#include "app/TerminationSignals.h"
#include "app/Unit1.h"
#include "port/DirectPortIo.h"
#include "port/OpenPorts.h"

namespace {

// Named after the executable, in the user's configuration folder.
QString SettingsFilePath() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::ConfigLocation);
    QDir().mkpath(folder);
    return QDir(folder).filePath(QFileInfo(QApplication::applicationFilePath()).completeBaseName() +
                                 QStringLiteral(".INI"));
}

}  // namespace

int main(int argc, char* argv[]) {
    // Before QApplication: the kernel's port permission passes only to
    // threads created after it is granted.
    const RawPortAccess access = RequestRawPortAccess();
    QApplication app(argc, argv);
    app.setWindowIcon(QIcon(QStringLiteral(":/velmara.svg")));
    // Before the window is made: a request to end that comes during start-up
    // then waits for the window instead of killing the program unsaved.
    TerminationSignals termination;

    const std::unique_ptr<PortIo> port = OpenSystemPorts(access);
    TForm1 form(*port, SettingsFilePath());
    // exit(), not quit(): quit() closes the window as the user does, and
    // that runs FormClose.
    termination.Forward([&form] {
        form.EndSession();
        QCoreApplication::exit(0);
    });
    QObject::connect(
        &app, &QGuiApplication::commitDataRequest, &form, [&form] { form.SaveSettings(); },
        Qt::DirectConnection);
    form.show();
    const int status = app.exec();
    form.WaitForWorkers();
    return status;
}
