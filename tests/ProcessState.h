#pragma once

#include <signal.h>
#include <sys/syscall.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QProcess>
#include <QString>

// What /proc tells of another process.
namespace ProcessState {

// The main thread sleeps in one of these system calls, by the numbers of
// this processor's kernel (/proc/PID/syscall gives the number).
inline bool SleepsIn(qint64 pid, const QList<QByteArray>& calls) {
    QFile call(QStringLiteral("/proc/%1/syscall").arg(pid));
    if (!call.open(QIODevice::ReadOnly)) return false;
    return calls.contains(call.readAll().split(' ').value(0));
}

// Waiting for events, as an event loop does between them: poll() or ppoll()
// (arm64 has ppoll() alone).
inline bool WaitsForEvents(qint64 pid) {
    return SleepsIn(pid, {
#ifdef SYS_poll
                             QByteArray::number(SYS_poll),
#endif
                             QByteArray::number(SYS_ppoll)});
}

// Waiting for a file to open: open() or openat() (arm64 has openat() alone).
inline bool WaitsInOpen(qint64 pid) {
    return SleepsIn(pid, {
#ifdef SYS_open
                             QByteArray::number(SYS_open),
#endif
                             QByteArray::number(SYS_openat)});
}

// The value of a line of /proc/PID/status such as "SigIgn:"; empty when
// there is none.
inline QByteArray StatusField(qint64 pid, const QByteArray& field) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly)) return {};
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field)) return line.mid(field.size()).trimmed();
    return {};
}

// The signal set of a line such as "SigIgn:".
inline quint64 SignalSet(qint64 pid, const QByteArray& field) {
    return StatusField(pid, field).toULongLong(nullptr, 16);
}

// The memory locked, in kB.
inline quint64 LockedKiB(qint64 pid) {
    return StatusField(pid, "VmLck:").split(' ').value(0).toULongLong();
}

// Threads of the process that run SCHED_FIFO at `priority`: fields 40
// (rt_priority) and 41 (policy, 1) of /proc/PID/task/TID/stat, counted from
// the state, field 3, after the name's closing parenthesis.
inline int FifoThreads(qint64 pid, int priority) {
    const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
    int threads = 0;
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile stat(tasks.filePath(task + QStringLiteral("/stat")));
        if (!stat.open(QIODevice::ReadOnly)) continue;
        const QByteArray line = stat.readAll();
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        if (fields.value(41 - 3).toInt() == 1 && fields.value(40 - 3).toInt() == priority)
            ++threads;
    }
    return threads;
}

inline quint64 SignalBit(int signal) {
    return quint64{1} << (signal - 1);
}

// Sends `signal` to the program alone. One that has ended has no id (0),
// which kill() would take for the whole process group of the test.
inline bool Signal(const QProcess& program, int signal) {
    const qint64 pid = program.processId();
    return pid > 0 && kill(pid_t(pid), signal) == 0;
}

}  // namespace ProcessState
