#include <grp.h>
#include <pwd.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <optional>
#include <vector>

#include "process/LeastPrivilege.h"
#include "process/SecureExecution.h"

namespace {

enum class Start { Sudo, RootShell, FileCapability };

const char* const kNeedsRoot =
    "starting through sudo, as root or with a file capability needs root";

// A user other than root to start as or to return to.
const passwd* OtherUser() {
    return getpwnam("nobody");
}

// A user id that names nobody on this machine.
QByteArray UnknownUserId() {
    uid_t uid = 99999;
    while (getpwuid(uid) != nullptr) ++uid;
    return QByteArray::number(uid);
}

QStringList GroupsOf(const passwd& user) {
    int count = 64;
    std::vector<gid_t> groups(size_t(count), 0);
    getgrouplist(user.pw_name, user.pw_gid, groups.data(), &count);
    QStringList names;
    for (int i = 0; i < count; ++i) names << QString::number(groups[size_t(i)]);
    names.sort();
    return names;
}

QString Ids(unsigned id) {
    return QStringLiteral("%1 %1 %1 %1").arg(id);
}

// The fields of /proc/PID/status that say who a process is and what it may.
struct ProcessRights {
    QString uid, gid, capEff, capPrm;
    QStringList groups;
};

std::optional<ProcessRights> RightsOf(qint64 pid) {
    QFile file(QStringLiteral("/proc/%1/status").arg(pid));
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    ProcessRights rights;
    for (const QByteArray& line : file.readAll().split('\n')) {
        const qsizetype colon = line.indexOf(':');
        const QString key = QString::fromLatin1(line.left(colon));
        const QStringList values = QString::fromLatin1(line.mid(colon + 1))
                                       .split(QRegularExpression("\\s+"), Qt::SkipEmptyParts);
        if (key == "Uid") rights.uid = values.join(' ');
        if (key == "Gid") rights.gid = values.join(' ');
        if (key == "Groups") rights.groups = values;
        if (key == "CapEff") rights.capEff = values.join(' ');
        if (key == "CapPrm") rights.capPrm = values.join(' ');
    }
    rights.groups.sort();
    return rights;
}

QByteArray MapsOf(qint64 pid) {
    QFile maps(QStringLiteral("/proc/%1/maps").arg(pid));
    return maps.open(QIODevice::ReadOnly) ? maps.readAll() : QByteArray();
}

bool PlatformPluginLoaded(qint64 pid) {
    return MapsOf(pid).contains("libqoffscreen");
}

}  // namespace

// Who the program is and what it may once it runs, seen from outside: every
// start asks for the ports and then keeps only the port permission.
class TestPrivileges : public QObject {
    Q_OBJECT

    QTemporaryDir folder_;
    int starts_ = 0;
    QString config_;  // where this start would keep its settings

    static QString Executable(bool granted) {
        return QString::fromUtf8(granted ? GRANTED_EXECUTABLE : REFUSED_EXECUTABLE);
    }
    // A copy of the program that carries the raw I/O capability, as the
    // README has it; empty where this file system keeps no capability.
    QString CapableCopy(bool granted) {
        const QString copy = folder_.filePath(granted ? "granted" : "refused");
        if (!QFile::exists(copy) && (!QFile::copy(Executable(granted), copy) ||
                                     QProcess::execute("setcap", {"cap_sys_rawio+ep", copy}) != 0))
            return {};
        return copy;
    }

    // The program, started the given way.
    bool Launch(QProcess& program, Start start, const QString& executable,
                const QByteArray* sudoUid, const QStringList& arguments = {},
                const QProcessEnvironment& added = {}) {
        QStringList setpriv;
        if (start == Start::FileCapability) {
            const passwd* user = OtherUser();
            setpriv << QStringLiteral("--reuid=%1").arg(user->pw_uid)
                    << QStringLiteral("--regid=%1").arg(user->pw_gid) << "--init-groups";
        } else {
            // Groups root started with, which a return to the user must shed.
            setpriv << "--groups=4,27";
        }
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        environment.insert("XDG_CONFIG_HOME", config_);
        environment.remove("SUDO_UID");
        if (sudoUid) environment.insert("SUDO_UID", QString::fromLatin1(*sudoUid));
        for (const QString& name : added.keys()) environment.insert(name, added.value(name));
        program.setProcessEnvironment(environment);
        program.start("setpriv", setpriv << "--" << executable << arguments);
        return program.waitForStarted();
    }

private slots:
    void init() { config_ = folder_.filePath(QStringLiteral("config%1").arg(++starts_)); }

    void initTestCase() {
        QVERIFY(folder_.isValid());
        // The user has to reach the copies with the capability.
        QVERIFY(QFile::setPermissions(folder_.path(), QFile::ReadOwner | QFile::WriteOwner |
                                                          QFile::ExeOwner | QFile::ReadOther |
                                                          QFile::ExeOther));
    }

    void startKeepsOnlyThePortPermission_data() {
        QTest::addColumn<Start>("start");
        QTest::addColumn<bool>("granted");
        QTest::addColumn<bool>("sudoUidSet");
        QTest::addColumn<QByteArray>("sudoUid");
        QTest::addColumn<QString>("uid");
        QTest::addColumn<QString>("gid");
        QTest::addColumn<QStringList>("groups");
        if (OtherUser() == nullptr) QSKIP("no user named nobody to start as");
        const passwd& user = *OtherUser();
        const QString userId = QString::number(user.pw_uid);
        for (const bool granted : {true, false}) {
            const char* answer = granted ? ", access granted" : ", access refused";
            QTest::addRow("sudo%s", answer)
                << Start::Sudo << granted << true << QByteArray(userId.toLatin1())
                << Ids(user.pw_uid) << Ids(user.pw_gid) << GroupsOf(user);
            QTest::addRow("root without sudo%s", answer)
                << Start::RootShell << granted << false << QByteArray() << Ids(0) << Ids(0)
                << QStringList{"27", "4"};
            QTest::addRow("file capability%s", answer)
                << Start::FileCapability << granted << false << QByteArray() << Ids(user.pw_uid)
                << Ids(user.pw_gid) << GroupsOf(user);
            // Only root can have been started through sudo.
            QTest::addRow("file capability, SUDO_UID 0 set by the user%s", answer)
                << Start::FileCapability << granted << true << QByteArray("0") << Ids(user.pw_uid)
                << Ids(user.pw_gid) << GroupsOf(user);
        }
    }
    void startKeepsOnlyThePortPermission() {
        QFETCH(Start, start);
        QFETCH(bool, granted);
        QFETCH(bool, sudoUidSet);
        QFETCH(QByteArray, sudoUid);
        QFETCH(QString, uid);
        QFETCH(QString, gid);
        QFETCH(QStringList, groups);
        if (geteuid() != 0) QSKIP(kNeedsRoot);
        QString executable = Executable(granted);
        if (start == Start::FileCapability) {
            struct statvfs mount {};
            if (statvfs(QFile::encodeName(folder_.path()).constData(), &mount) == 0 &&
                (mount.f_flag & ST_NOSUID))
                QSKIP("the temporary folder is mounted nosuid: no file capability works there");
            executable = CapableCopy(granted);
            if (executable.isEmpty())
                QSKIP("setcap cannot give the copy of the program a capability here");
        }
        QProcess program;
        QVERIFY(Launch(program, start, executable, sudoUidSet ? &sudoUid : nullptr));
        const auto end = qScopeGuard([&program] {
            program.kill();
            program.waitForFinished();
        });
        const qint64 pid = program.processId();
        // Once the platform plugin is in, the window is on its way: the rights
        // read then are those the whole run has. The memory map is read in
        // pieces while the program maps more, so one read can miss a line an
        // earlier one had: qWaitFor takes the first read that shows the
        // plugin, where the retry macros would read once more.
        QVERIFY(QTest::qWaitFor(
            [&] { return PlatformPluginLoaded(pid) || program.state() != QProcess::Running; },
            60000));
        const std::optional<ProcessRights> rights = RightsOf(pid);
        QByteArray errors = program.readAllStandardError();
        QVERIFY2(rights && program.state() == QProcess::Running, errors.constData());
        QCOMPARE(rights->uid, uid);
        QCOMPARE(rights->gid, gid);
        QCOMPARE(rights->groups, groups);
        QCOMPARE(rights->capEff, QStringLiteral("0000000000000000"));
        QCOMPARE(rights->capPrm, QStringLiteral("0000000000000000"));
        if (!granted)
            QTRY_VERIFY_WITH_TIMEOUT(
                (errors += program.readAllStandardError()).contains("refused as played"), 60000);
    }

    // A plugin that the user names is code that would run with the port
    // permission, which a start with a capability gets without the user
    // having it. Started without one, the same start loads the plugin, which
    // shows that each row names a way it would be loaded. The style and the
    // generic plugin lie beside the program, where Qt looks too, so that
    // those rows show the override alone.
    void pluginsNamedFromOutsideStayOut_data() {
        QTest::addColumn<QString>("variable");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("planted");
        const QString platform = "outside/platforms/libqoffscreen.so";
        const QString style = "styles/libplanted.so";
        const QString generic = "generic/libplanted.so";
        QTest::newRow("QT_PLUGIN_PATH")
            << "QT_PLUGIN_PATH" << folder_.filePath("outside") << QStringList() << platform;
        QTest::newRow("QT_STYLE_OVERRIDE") << "QT_STYLE_OVERRIDE"
                                           << "planted" << QStringList() << style;
        QTest::newRow("-style") << QString() << QString() << QStringList{"-style", "planted"}
                                << style;
        QTest::newRow("--style=") << QString() << QString() << QStringList{"--style=planted"}
                                  << style;
        QTest::newRow("QT_QPA_GENERIC_PLUGINS") << "QT_QPA_GENERIC_PLUGINS"
                                                << "planted" << QStringList() << generic;
        QTest::newRow("-plugin") << QString() << QString() << QStringList{"-plugin", "planted"}
                                 << generic;
    }
    void pluginsNamedFromOutsideStayOut() {
        QFETCH(QString, variable);
        QFETCH(QString, value);
        QFETCH(QStringList, arguments);
        QFETCH(QString, planted);
        if (geteuid() != 0) QSKIP(kNeedsRoot);
        const QString capable = CapableCopy(true);
        if (capable.isEmpty())
            QSKIP("setcap cannot give the copy of the program a capability here");
        const QString plain = folder_.filePath("plain");
        const QString plantedPath = folder_.filePath(planted);
        for (const auto& [from, to] :
             {std::pair{Executable(true), plain},
              {QLibraryInfo::path(QLibraryInfo::PluginsPath) + "/platforms/libqoffscreen.so",
               folder_.filePath("outside/platforms/libqoffscreen.so")},
              {QStringLiteral(PLANTED_STYLE), folder_.filePath("styles/libplanted.so")},
              {QStringLiteral(PLANTED_GENERIC), folder_.filePath("generic/libplanted.so")}}) {
            QVERIFY(QDir().mkpath(QFileInfo(to).path()));
            QVERIFY(QFile::exists(to) || QFile::copy(from, to));
        }
        QProcessEnvironment added;
        if (!variable.isEmpty()) added.insert(variable, value);
        for (const bool withCapability : {true, false}) {
            QProcess program;
            QVERIFY(Launch(program, Start::FileCapability, withCapability ? capable : plain,
                           nullptr, arguments, added));
            const auto end = qScopeGuard([&program] {
                program.kill();
                program.waitForFinished();
            });
            // The window has drawn its texts once their font is mapped: by
            // then every plugin that the start loads is in.
            QByteArray maps;
            QVERIFY(QTest::qWaitFor(
                [&] {
                    maps = MapsOf(program.processId());
                    return program.state() != QProcess::Running || maps.contains("LiberationSans");
                },
                60000));
            QVERIFY2(program.state() == QProcess::Running,
                     program.readAllStandardError().constData());
            QCOMPARE(maps.contains(QFile::encodeName(plantedPath)), !withCapability);
        }
    }

    // In process: what a start in secure-execution mode keeps of its
    // arguments and environment.
    void outsideCodeShutOut_data() {
        QTest::addColumn<bool>("secure");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("kept");
        const QStringList named = {"velmara",   "-platformpluginpath",
                                   "/tmp/p",    "--platformtheme",
                                   "gtk3",      "-style",
                                   "planted",   "-style=planted",
                                   "--plugin",  "evdevkeyboard",
                                   "-platform", "offscreen",
                                   "--play",    "f.bin"};
        QTest::newRow("secure") << true << named
                                << QStringList{"velmara", "-platform", "offscreen", "--play",
                                               "f.bin"};
        QTest::newRow("not secure") << false << named << named;
        QTest::newRow("an option last, without its value")
            << true << QStringList{"velmara", "f.bin", "-style"} << QStringList{"velmara", "f.bin"};
        QTest::newRow("the program's own name is never an option")
            << true << QStringList{"-style"} << QStringList{"-style"};
    }
    void outsideCodeShutOut() {
        QFETCH(bool, secure);
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, kept);
        std::vector<QByteArray> storage;
        std::vector<char*> argv;
        for (const QString& argument : arguments) storage.push_back(argument.toUtf8());
        for (QByteArray& argument : storage) argv.push_back(argument.data());
        const char* const variables[] = {"QT_PLUGIN_PATH", "QT_QPA_PLATFORM_PLUGIN_PATH",
                                         "QT_QPA_PLATFORMTHEME", "QT_STYLE_OVERRIDE",
                                         "QT_QPA_GENERIC_PLUGINS"};
        for (const char* variable : variables) qputenv(variable, "/tmp/planted");
        const std::vector<char*> result = ShutOutOutsideCode(int(argv.size()), argv.data(), secure);
        QCOMPARE(result.back(), nullptr);
        QStringList resultTexts;
        for (size_t i = 0; i + 1 < result.size(); ++i) resultTexts << QString::fromUtf8(result[i]);
        QCOMPARE(resultTexts, kept);
        for (const char* variable : variables) {
            QCOMPARE(qEnvironmentVariableIsSet(variable), !secure);
            qunsetenv(variable);
        }
    }

    void unusableSudoUidStopsTheStart_data() {
        QTest::addColumn<bool>("granted");
        QTest::addColumn<QByteArray>("sudoUid");
        QTest::addColumn<QString>("problem");
        for (const bool granted : {true, false}) {
            const char* answer = granted ? ", access granted" : ", access refused";
            QTest::addRow("empty%s", answer) << granted << QByteArray() << "SUDO_UID is empty";
            QTest::addRow("letters%s", answer)
                << granted << QByteArray("abc") << "is not a user id";
            QTest::addRow("negative%s", answer)
                << granted << QByteArray("-1") << "is not a user id";
            QTest::addRow("blank before%s", answer)
                << granted << QByteArray(" 0") << "is not a user id";
            QTest::addRow("digits then letters%s", answer)
                << granted << QByteArray("0x") << "is not a user id";
            QTest::addRow("beyond 32 bits%s", answer)
                << granted << QByteArray("4294968796") << "is too large for a user id";
            QTest::addRow("no such user%s", answer)
                << granted << UnknownUserId() << "names no user";
        }
    }
    void unusableSudoUidStopsTheStart() {
        QFETCH(bool, granted);
        QFETCH(QByteArray, sudoUid);
        QFETCH(QString, problem);
        if (geteuid() != 0) QSKIP(kNeedsRoot);
        QProcess program;
        QVERIFY(Launch(program, Start::Sudo, Executable(granted), &sudoUid));
        QVERIFY(program.waitForFinished(60000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QVERIFY(program.exitCode() != 0);
        const QStringList lines =
            QString::fromUtf8(program.readAllStandardError()).split('\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 1);
        QVERIFY2(lines[0].startsWith("velmara: not started: ") && lines[0].contains(problem),
                 qPrintable(lines[0]));
        // Stopped before the window: it never looked for its settings.
        QVERIFY(!QFile::exists(config_));
    }

    // In process, without a change of user: who a start through sudo returns to.
    void invokingUser_data() {
        QTest::addColumn<uint>("realUid");
        QTest::addColumn<bool>("sudoUidSet");
        QTest::addColumn<QByteArray>("sudoUid");
        QTest::addColumn<bool>("returns");
        QTest::newRow("not root") << 1000u << true << QByteArray("0") << false;
        QTest::newRow("root without SUDO_UID") << 0u << false << QByteArray() << false;
        QTest::newRow("root through sudo") << 0u << true << QByteArray("0") << true;
    }
    void invokingUser() {
        QFETCH(uint, realUid);
        QFETCH(bool, sudoUidSet);
        QFETCH(QByteArray, sudoUid);
        QFETCH(bool, returns);
        const InvokingUserLookup lookup =
            FindInvokingUser(uid_t(realUid), sudoUidSet ? sudoUid.constData() : nullptr);
        QVERIFY(lookup.problem.empty());
        QCOMPARE(lookup.user.has_value(), returns);
        if (!returns) return;
        const passwd* root = getpwuid(0);
        QCOMPARE(lookup.user->uid, root->pw_uid);
        QCOMPARE(lookup.user->gid, root->pw_gid);
        QCOMPARE(lookup.user->name, std::string(root->pw_name));
        QCOMPARE(lookup.user->home, std::string(root->pw_dir));
    }
};

QTEST_MAIN(TestPrivileges)
#include "tst_privileges.moc"
