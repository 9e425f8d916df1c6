#pragma once

#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QString>

// The kernel's view of this process's threads, which tells a sleeping one
// from one that runs: a polling thread is always running or ready to run.
namespace ThreadStates {

// The state letter of /proc/self/task/<tid>/stat: 'R' running or ready,
// 'S' asleep and so on; 0 for a thread that has ended.
inline char ThreadState(const QString& tid) {
    QFile stat(QStringLiteral("/proc/self/task/%1/stat").arg(tid));
    if (!stat.open(QIODevice::ReadOnly)) return 0;
    const QByteArray line = stat.readAll();
    const qsizetype end = line.lastIndexOf(')');
    return end >= 0 && end + 2 < line.size() ? line[end + 2] : 0;
}

// Every thread of the process but the calling one is asleep.
inline bool OtherThreadsSleep() {
    const QString self = QString::number(gettid());
    for (const QString& tid :
         QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        if (tid != self && ThreadState(tid) == 'R') return false;
    return true;
}

}  // namespace ThreadStates
