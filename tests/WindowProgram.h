#pragma once

#include <unistd.h>

#include <QFile>
#include <QProcess>
#include <QTest>

// The real program with its window, offscreen, run from outside as a user
// starts it, with its settings in `config`.
namespace WindowProgram {

// Never on the real ports, even as root: without CAP_SYS_RAWIO the kernel
// refuses them and the program takes its simulated device.
inline void Start(QProcess& program, const QString& executable, const QString& config) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("XDG_CONFIG_HOME", config);
    environment.remove("SUDO_UID");  // would send the settings to the invoking user's home
    QStringList confined{QStringLiteral("--no-new-privs")};
    if (geteuid() == 0)
        confined << QStringLiteral("--bounding-set") << QStringLiteral("-sys_rawio");
    confined << QStringLiteral("--") << executable;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral("setpriv"), confined);
    QVERIFY(program.waitForStarted());
}

// The main thread sleeps in poll() or ppoll() (x86-64 system calls 7 and
// 271), as an event loop does between events.
inline bool WaitsForEvents(qint64 pid) {
    QFile call(QStringLiteral("/proc/%1/syscall").arg(pid));
    if (!call.open(QIODevice::ReadOnly)) return false;
    const QByteArray number = call.readAll().split(' ').value(0);
    return number == "7" || number == "271";
}

}  // namespace WindowProgram
