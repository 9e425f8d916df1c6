#include "texts/CommandLineTexts.h"

namespace CommandLineTexts {

std::string SimulatedForNoAccess(const std::string& refusal) {
    return "no access to I/O ports (" + refusal + "); using a simulated device";
}

std::string NoRawOutsideListed(const std::string& problem) {
    return "no raw port I/O for addresses outside the listed ports: " + problem;
}

QString NothingPlayed(const QString& problem) {
    return problem + QStringLiteral(": nothing was played");
}

QString TooLongToPlay(const QString& file, int32_t capacity) {
    return file + QStringLiteral(": more than %1 bytes: nothing was played").arg(capacity);
}

QString NoListedPort(const QString& port) {
    return QStringLiteral("no port: the kernel lists no port ") + port;
}

QString NoBoardFound(const QString& port) {
    return QStringLiteral("no port: no FTDI board on the USB bus is ") + port +
           QStringLiteral(" (--ports lists the boards found)");
}

QString NoPort(const QString& problem) {
    return QStringLiteral("no port: ") + problem;
}

QString CycleLongerThanFile(int32_t cycleLength, qsizetype bytes, const QString& file) {
    return QStringLiteral(
               "--bytes and --cycles need a cycle no longer than the file: %1 bytes in a cycle, "
               "%2 in %3")
        .arg(cycleLength)
        .arg(bytes)
        .arg(file);
}

QString TraceOutputClosed() {
    return QStringLiteral("--trace: standard output is closed");
}

QString ServingOn(const QString& path) {
    return QStringLiteral("serving on ") + path;
}

QString StoredValueProblem(const QString& key, const QString& settingsFile, const QString& value,
                           const char* problem) {
    return QStringLiteral("%1 in %2: '%3' %4")
        .arg(key, settingsFile, value, QLatin1String(problem));
}

QString CalibrationBusy(int seconds) {
    return QStringLiteral("could not calibrate: other programs kept the processor busy for %1 s")
        .arg(seconds);
}

QString CalibrationTraced(const QString& who, const QString& key, const QString& section,
                          const QString& settingsFile) {
    return QStringLiteral(
               "could not calibrate: traced by %1, which stops the program at each system "
               "call, so that no stretch of the measurement looks like the program's own (store "
               "a speed: %2=N under [%3] in %4, N as --calibrate prints it untraced, as the "
               "window stores the speed it measures; or trace only the calls to show: strace -f "
               "--seccomp-bpf -e trace=...)")
        .arg(who, key, section, settingsFile);
}

QString TracerProcess(int64_t pid) {
    return QStringLiteral("process %1").arg(pid);
}

QString NamedTracer(const QString& name, int64_t pid) {
    return QStringLiteral("%1 (pid %2)").arg(name).arg(pid);
}

QString WorkerScheduling(const QString& outcome) {
    return QStringLiteral("worker: ") + outcome;
}

QString RecordLost(const QString& file, uint64_t lost) {
    return QStringLiteral("%1: the record lost %2 accesses: the play outran its writing")
        .arg(file, QString::number(lost));
}

}  // namespace CommandLineTexts
