#pragma once

#include <unistd.h>

#include <QFile>
#include <QProcess>
#include <QTest>
#include <functional>

// The real program with its window, offscreen, run from outside as a user
// starts it, with its settings in `config`.
namespace WindowProgram {

// Never on the real ports, even as root: without CAP_SYS_RAWIO the kernel
// refuses them and the program takes its simulated device.
// `inChild` runs in the child before it becomes the program, which is
// given `arguments` and, over the test's own environment, the variables of
// `variables` ("NAME=VALUE").
inline void Start(QProcess& program, const QString& executable, const QString& config,
                  const std::function<void()>& inChild = {}, const QStringList& arguments = {},
                  const QStringList& variables = {}) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const QString& variable : variables)
        environment.insert(variable.section(u'=', 0, 0), variable.section(u'=', 1));
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("XDG_CONFIG_HOME", config);
    environment.remove("SUDO_UID");  // would send the settings to the invoking user's home
    QStringList confined{QStringLiteral("--no-new-privs")};
    if (geteuid() == 0)
        confined << QStringLiteral("--bounding-set") << QStringLiteral("-sys_rawio");
    confined << QStringLiteral("--") << executable << arguments;
    program.setProcessEnvironment(environment);
    if (inChild) program.setChildProcessModifier(inChild);
    program.start(QStringLiteral("setpriv"), confined);
    QVERIFY(program.waitForStarted());
}

}  // namespace WindowProgram
