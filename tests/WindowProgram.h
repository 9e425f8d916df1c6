#pragma once

#include <unistd.h>

#include <QFile>
#include <QProcess>
#include <QTest>
#include <functional>

// The real program with its window, offscreen, run from outside as a user
// starts it, with its settings in `config`.
namespace WindowProgram {

// The window's texts as written, whatever the locale the tests run in: its
// language follows LANGUAGE, then LC_ALL, LC_MESSAGES or LANG.
inline void WrittenLanguage(QProcessEnvironment& environment) {
    environment.remove(QStringLiteral("LANGUAGE"));
    environment.remove(QStringLiteral("LC_ALL"));
    environment.insert(QStringLiteral("LC_MESSAGES"), QStringLiteral("C"));
}

// Never on the real ports, even as root: without CAP_SYS_RAWIO the kernel
// refuses them and the program takes its simulated device.
// `inChild` runs in the child before it becomes the program, which is
// given `arguments` and, over the test's own environment with the written
// language, the variables of `variables` ("NAME=VALUE").
inline void Start(QProcess& program, const QString& executable, const QString& config,
                  const std::function<void()>& inChild = {}, const QStringList& arguments = {},
                  const QStringList& variables = {}) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    WrittenLanguage(environment);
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
