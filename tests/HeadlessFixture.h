#pragma once

#include <sys/resource.h>
#include <unistd.h>

#include <QByteArray>
#include <QByteArrayList>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <vector>

// The program run from the command line, as a script runs it, with its
// settings in a folder of its own: every run must leave them as it found
// them, byte for byte, and the folder uncreated when there were none.
class HeadlessFixture {
public:
    struct Ended {
        int status = -1;  // -1: ended by a signal, or did not end
        int signal = 0;   // the signal that ended it
        QByteArray out;
        QByteArray err;
    };

    QTemporaryDir home;

    // The last line of every play on a machine that grants no real time
    // and no nice value below 0, as Start makes the program's limits.
    static QByteArray NormalWorkerLine(const QString& executable) {
        return QFileInfo(executable).fileName().toUtf8() +
               ": worker: normal priority (RLIMIT_RTPRIO is 0)\n";
    }
    // Soft limits of the calling process, the hard ones kept.
    static void SetSoftLimit(int resource, rlim_t soft) {
        rlimit limit{};
        getrlimit(resource, &limit);
        limit.rlim_cur = soft;
        setrlimit(resource, &limit);
    }

    QString ConfigFolder() const { return home.filePath(QStringLiteral("config")); }
    // Named after the executable, as the program names it.
    static QString SettingsName(const QString& executable) {
        return QFileInfo(executable).completeBaseName() + QStringLiteral(".INI");
    }
    void WriteProgramSettings(const QString& executable, const QByteArray& text) const {
        QVERIFY(QDir().mkpath(ConfigFolder()));
        QFile file(QDir(ConfigFolder()).filePath(SettingsName(executable)));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(text), text.size());
    }
    QString WriteFile(const QString& name, const QByteArray& bytes) const {
        const QString path = home.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) return {};
        return path;
    }

    // `inChild` runs in the new process just before the program replaces it,
    // its standard streams set and its limits grant no real time: to ignore
    // a signal, close a descriptor, or grant some.
    QProcessEnvironment Environment() const {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), ConfigFolder());
        environment.insert(QStringLiteral("HOME"), home.path());
        environment.remove(QStringLiteral("SUDO_UID"));
        // No window: a display must not be needed.
        environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
        environment.remove(QStringLiteral("DISPLAY"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        return environment;
    }
    void Start(QProcess& program, const QString& executable, const QStringList& arguments,
               const std::function<void()>& inChild = {}) const {
        program.setProcessEnvironment(Environment());
        program.setChildProcessModifier([inChild] {
            SetSoftLimit(RLIMIT_RTPRIO, 0);
            SetSoftLimit(RLIMIT_NICE, 0);
            if (inChild) inChild();
        });
        program.start(executable, arguments);
        QVERIFY(program.waitForStarted());
    }

    // Runs the program to its end; a run that does not end fails the test.
    Ended Run(const QString& executable, const QStringList& arguments,
              const std::function<void()>& inChild = {}) const {
        const QByteArray settingsBefore = Settings();
        QProcess program;
        Start(program, executable, arguments, inChild);
        Ended ended;
        if (!program.waitForFinished(30000)) {
            program.kill();
            program.waitForFinished();
            return ended;
        }
        const bool normal = program.exitStatus() == QProcess::NormalExit;
        ended = {normal ? program.exitCode() : -1, normal ? 0 : program.exitCode(),
                 program.readAllStandardOutput(), program.readAllStandardError()};
        CheckSettingsKept(settingsBefore);
        return ended;
    }

    // As Run, with arguments of bytes as a shell passes them, and the locale
    // `locale` (LC_ALL): QProcess would take each as text and pass it as
    // UTF-8, so the child replaces itself with the program by those bytes.
    Ended RunWithBytes(const QString& executable, QByteArrayList arguments,
                       const QByteArray& locale) const {
        QProcessEnvironment environment = Environment();
        environment.insert(QStringLiteral("LC_ALL"), QString::fromLatin1(locale));
        QByteArrayList variables;
        for (const QString& key : environment.keys())
            variables << (key + u'=' + environment.value(key)).toUtf8();
        arguments.prepend(QFile::encodeName(executable));
        // Made before the child starts, which may not allocate.
        const auto pointers = [](QByteArrayList& list) {
            std::vector<char*> all;
            for (QByteArray& each : list) all.push_back(each.data());
            all.push_back(nullptr);
            return all;
        };
        const std::vector<char*> argv = pointers(arguments);
        const std::vector<char*> envp = pointers(variables);
        return Run(executable, {}, [&argv, &envp] {
            execve(argv[0], argv.data(), envp.data());
            _exit(127);
        });
    }

    // The line at the end of a play with more than one byte: the intervals
    // between them, in whole microseconds, and how many there were.
    static const QRegularExpression& IntervalsLine() {
        static const QRegularExpression line(
            QStringLiteral("^[^\n:]+: byte intervals: median [0-9]+ us, p99 [0-9]+ us, "
                           "max [0-9]+ us, [0-9]+ late of ([0-9]+)\n"),
            QRegularExpression::MultilineOption);
        return line;
    }
    // Standard error without that line: what else the program reported.
    static QByteArray BesideIntervals(const QByteArray& errors) {
        return QString::fromUtf8(errors).remove(IntervalsLine()).toUtf8();
    }

    // Standard error after the line a play starts with, which must be its
    // first: unchanged without it, so that a comparison of the rest fails.
    static QByteArray AfterPlayingLine(const QByteArray& errors) {
        static const QRegularExpression line(
            QStringLiteral("^[^\n:]+: playing [^\n]*; Ctrl\\+C stops\n"));
        const QString text = QString::fromUtf8(errors);
        const QRegularExpressionMatch match = line.match(text);
        return match.hasMatch() ? text.mid(match.capturedLength()).toUtf8() : errors;
    }
    // What else a play reported, beside the line it starts with and its
    // intervals.
    static QByteArray BesidePlayingAndIntervals(const QByteArray& errors) {
        return BesideIntervals(AfterPlayingLine(errors));
    }

    // The folder's files and their bytes, as one text.
    QByteArray Settings() const {
        QByteArray all;
        const QDir folder(ConfigFolder());
        if (!folder.exists()) return "no folder";
        for (const QFileInfo& entry : folder.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot |
                                                           QDir::Hidden | QDir::System)) {
            QFile file(entry.filePath());
            all += entry.fileName().toUtf8() + ":\n";
            if (file.open(QIODevice::ReadOnly)) all += file.readAll();
        }
        return all;
    }
    void CheckSettingsKept(const QByteArray& before) const { QCOMPARE(Settings(), before); }
};
