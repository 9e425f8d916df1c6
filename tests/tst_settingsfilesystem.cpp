#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>
#include <csignal>
#include <memory>

#include "HeadlessFixture.h"
#include "ProcessState.h"
#include "WindowProgram.h"
#include "settings/IniFile.h"

namespace {

// The user every system has, to own a file or a link that is not root's.
constexpr uid_t kOtherUser = 65534;
constexpr gid_t kOtherGroup = 65534;

// Far above what the window takes (some 30 MB, a few times that under
// AddressSanitizer), and a small part of what a device read without end
// fills.
constexpr qint64 kMemoryBoundKb = 512 * 1024;

const QByteArray kStored = "[TForm1]\nNBytes_Value=7\n";

// What stands at a name, and what it holds when it is a regular file.
struct Entry {
    ino_t inode = 0;
    mode_t mode = 0;
    dev_t device = 0;
    uid_t owner = 0;
    gid_t group = 0;
    QByteArray bytes;

    bool operator==(const Entry&) const = default;
};

Entry EntryAt(const QString& name) {
    struct stat status {};
    if (lstat(QFile::encodeName(name).constData(), &status) != 0) return {};
    Entry entry{status.st_ino, status.st_mode, status.st_rdev, status.st_uid, status.st_gid, {}};
    QFile file(name);
    if (S_ISREG(status.st_mode) && file.open(QIODevice::ReadOnly)) entry.bytes = file.readAll();
    return entry;
}

qint64 PeakMemoryKb(qint64 pid) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

bool WriteBytes(const QString& name, const QByteArray& bytes) {
    QFile file(name);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

}  // namespace

// The settings file as the system may hold it, met by the real program,
// with its window and from the command line.
class TestSettingsFileSystem : public QObject {
    Q_OBJECT

    const QString executable_ = QStringLiteral(VELMARA_EXECUTABLE);
    // A home of its own for each case.
    std::unique_ptr<HeadlessFixture> run_;

    QString ConfigFolder() const { return run_->ConfigFolder(); }

    QString SettingsFile() const {
        return QDir(ConfigFolder()).filePath(HeadlessFixture::SettingsName(executable_));
    }

    // What must stay as it is: the settings file's name itself and `kept`.
    struct Planted {
        Entry settings;
        QString kept;
        Entry keptEntry;
    };

    // Puts `kind` where the settings file goes.
    Planted Plant(const QString& kind) {
        QString kept = SettingsFile();
        PlantAt(kind, kept);
        return {EntryAt(SettingsFile()), kept, EntryAt(kept)};
    }

    void PlantAt(const QString& kind, QString& kept) {
        const QString settings = SettingsFile();
        const QByteArray name = QFile::encodeName(settings);
        QVERIFY(QDir().mkpath(ConfigFolder()));
        if (kind == "FIFO") QCOMPARE(mkfifo(name, 0666), 0);
        // A copy of /dev/zero.
        if (kind == "character device") QCOMPARE(mknod(name, S_IFCHR | 0666, makedev(1, 5)), 0);
        if (kind == "larger than the bound")
            QVERIFY(WriteBytes(settings, kStored + QByteArray(IniFile::kMaxFileSize, ';')));
        if (kind == "another user's link in a shared folder") {
            kept = run_->home.filePath("important.txt");
            QVERIFY(WriteBytes(kept, kStored));
            QCOMPARE(chmod(QFile::encodeName(ConfigFolder()), 01777), 0);
            QCOMPARE(symlink(QFile::encodeName(kept), name), 0);
            QCOMPARE(lchown(name, kOtherUser, kOtherGroup), 0);
        }
    }

    // One line on standard error names the file and says why it is left
    // alone; the program ran within its memory and left it as it was.
    void CheckLeftAlone(const QByteArray& errors, qint64 peakKb, const Planted& planted) {
        QCOMPARE(errors.count("velmara: settings file " + QFile::encodeName(SettingsFile())), 1);
        QVERIFY2(errors.contains("left alone"), errors.constData());
        QVERIFY2(peakKb > 0 && peakKb < kMemoryBoundKb, QByteArray::number(peakKb).constData());
        QVERIFY(EntryAt(SettingsFile()) == planted.settings);
        QVERIFY(EntryAt(planted.kept) == planted.keptEntry);
    }

    static void EndBySignal(QProcess& program) {
        QVERIFY(ProcessState::Signal(program, SIGTERM));
        QVERIFY(program.waitForFinished(10000));
    }

private slots:
    void init() { run_ = std::make_unique<HeadlessFixture>(); }
    void windowLeavesWhatIsNoFileAlone_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("needsRoot");
        QTest::newRow("FIFO") << "FIFO" << false;
        QTest::newRow("character device") << "character device" << true;
        QTest::newRow("larger than the bound") << "larger than the bound" << false;
        QTest::newRow("another user's link in a shared folder")
            << "another user's link in a shared folder" << true;
    }
    void windowLeavesWhatIsNoFileAlone() {
        QFETCH(QString, kind);
        QFETCH(bool, needsRoot);
        if (needsRoot && geteuid() != 0) QSKIP("making a device or another user's link needs root");
        const Planted planted = Plant(kind);
        if (QTest::currentTestFailed()) return;

        QProcess program;
        WindowProgram::Start(program, executable_, ConfigFolder());
        QVERIFY(QTest::qWaitFor([&] { return ProcessState::WaitsForEvents(program.processId()); },
                                60000));
        const qint64 peakKb = PeakMemoryKb(program.processId());
        EndBySignal(program);
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
        CheckLeftAlone(program.readAllStandardError(), peakKb, planted);
    }

    void playLeavesWhatIsNoFileAlone_data() { windowLeavesWhatIsNoFileAlone_data(); }
    void playLeavesWhatIsNoFileAlone() {
        QFETCH(QString, kind);
        QFETCH(bool, needsRoot);
        if (needsRoot && geteuid() != 0) QSKIP("making a device or another user's link needs root");
        const Planted planted = Plant(kind);
        if (QTest::currentTestFailed()) return;
        const QString bytes = run_->WriteFile(QStringLiteral("one.bin"), "\x5A");

        QProcess program;
        run_->Start(program, QStringLiteral("setpriv"),
                    {"--no-new-privs", "--bounding-set", "-sys_rawio", "--", executable_, "--play",
                     bytes, "--simulate", "--trace", "--seconds", "60"});
        QByteArray trace;
        // Playing: the byte went to the default port at least once.
        QVERIFY(QTest::qWaitFor(
            [&] {
                trace += program.readAllStandardOutput();
                return trace.contains("out 378 5A");
            },
            60000));
        const qint64 peakKb = PeakMemoryKb(program.processId());
        EndBySignal(program);
        CheckLeftAlone(program.readAllStandardError(), peakKb, planted);
    }

    // Root without sudo runs without any capability, so it may not give a
    // new file to another user: the other user's file is written where it
    // stands, and stays theirs, or not at all.
    void savedSettingsKeepTheirOwner_data() {
        QTest::addColumn<unsigned>("mode");
        QTest::addColumn<bool>("written");
        QTest::newRow("writable by all") << 0666u << true;
        QTest::newRow("writable by its owner only") << 0644u << false;
    }
    void savedSettingsKeepTheirOwner() {
        QFETCH(unsigned, mode);
        QFETCH(bool, written);
        if (geteuid() != 0) QSKIP("giving a file to another user needs root");
        QVERIFY(QDir().mkpath(ConfigFolder()));
        QCOMPARE(chmod(QFile::encodeName(ConfigFolder()), 01777), 0);
        const QByteArray name = QFile::encodeName(SettingsFile());
        QVERIFY(WriteBytes(SettingsFile(), kStored));
        QCOMPARE(chown(name, kOtherUser, kOtherGroup), 0);
        QCOMPARE(chmod(name, mode), 0);
        const Entry before = EntryAt(SettingsFile());

        QProcess program;
        WindowProgram::Start(program, executable_, ConfigFolder());
        QVERIFY(QTest::qWaitFor([&] { return ProcessState::WaitsForEvents(program.processId()); },
                                60000));
        EndBySignal(program);
        const QByteArray errors = program.readAllStandardError();
        const Entry after = EntryAt(SettingsFile());
        QCOMPARE(after.owner, kOtherUser);
        QCOMPARE(after.group, kOtherGroup);
        QCOMPARE(after.mode, S_IFREG | mode);
        if (written) {
            QVERIFY(after.bytes.startsWith(kStored));
            QVERIFY(after.bytes.contains("\nVisible=0\n"));
            QVERIFY2(!errors.contains("Unable to write"), errors.constData());
        } else {
            QCOMPARE(after.bytes, before.bytes);
            QVERIFY2(errors.contains("Unable to write to " + name), errors.constData());
        }
    }
};

QTEST_MAIN(TestSettingsFileSystem)
#include "tst_settingsfilesystem.moc"
