#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <cstring>
#include <memory>

#include "ByteNames.h"
#include "sequence/ByteFile.h"
#include "sequence/ByteFileMessages.h"
#include "util/ReplaceFile.h"

using Status = LoadedBytes::Status;

namespace {

constexpr qsizetype kBufferCapacity = 100001;

void WriteFile(const QString& name, const QByteArray& bytes) {
    QFile file(name);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

QByteArray ReadFile(const QString& name) {
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray Counting(int count) {
    QByteArray bytes;
    for (int i = 0; i < count; ++i) bytes += char(i);
    return bytes;
}

// Every entry below the current folder, so that a test sees anything created or left behind.
QStringList EntriesHere() {
    QStringList entries;
    QDirIterator it(QStringLiteral("."),
                    QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) entries << it.next();
    entries.sort();
    return entries;
}

// Who a file is and what may be done with it.
struct FileIdentity {
    ino_t inode = 0;
    unsigned mode = 0;
    dev_t device = 0;  // of a device node
    uid_t owner = 0;
    gid_t group = 0;

    bool operator==(const FileIdentity&) const = default;
};

FileIdentity IdentityOf(const char* name) {
    struct stat status {};
    if (lstat(name, &status) != 0) return {};
    return {status.st_ino, status.st_mode, status.st_rdev, status.st_uid, status.st_gid};
}

// The user every system has, to own or save a file that is not root's.
constexpr uid_t kOtherUser = 65534;
constexpr gid_t kOtherGroup = 65534;

// A socket bound to a name in the file system, for as long as it lives.
class UnixSocket {
public:
    ~UnixSocket() {
        if (handle_ >= 0) close(handle_);
    }
    bool Bind(const char* name) {
        handle_ = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, name, sizeof address.sun_path - 1);
        return handle_ >= 0 &&
               bind(handle_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    }

private:
    int handle_ = -1;
};

// While it lives, writing a file beyond `limit` bytes fails with EFBIG, for root as well.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t limit) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit lowered = saved_;
        lowered.rlim_cur = limit;
        isSet_ = setrlimit(RLIMIT_FSIZE, &lowered) == 0;
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    bool isSet() const { return isSet_; }

private:
    rlimit saved_{};
    void (*previousHandler_)(int) = SIG_DFL;
    bool isSet_ = false;
};

// A small file system in memory at `folder`, for as long as it lives.
class TmpfsMount {
public:
    TmpfsMount(const char* folder, const char* size) : folder_(folder) {
        const QByteArray options = QByteArray("mode=0755,size=") + size;
        mounted_ = mount("tmpfs", folder, "tmpfs", MS_NOSUID | MS_NODEV, options.constData()) == 0;
    }
    ~TmpfsMount() {
        if (mounted_) umount2(folder_, MNT_DETACH);
    }
    bool isMounted() const { return mounted_; }

private:
    const char* folder_;
    bool mounted_ = false;
};

// Takes every block left on the file system of `name`.
void FillUp(const char* name) {
    QFile file(QString::fromLatin1(name));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    const QByteArray block(4096, 'f');
    while (file.write(block) == block.size()) {
    }
}

// Runs `command` and its arguments; its exit status, -1 when it crashed
// (or died by a signal).
int Execute(const QStringList& command) {
    return QProcess::execute(command.first(), command.mid(1));
}

QStringList AsOtherUser() {
    return {QStringLiteral("setpriv"), QStringLiteral("--reuid=%1").arg(kOtherUser),
            QStringLiteral("--regid=%1").arg(kOtherGroup), QStringLiteral("--clear-groups")};
}

}  // namespace

class TestByteFile : public QObject {
    Q_OBJECT

    QString startFolder_;
    std::unique_ptr<QTemporaryDir> folder_;

private slots:
    void initTestCase() { startFolder_ = QDir::currentPath(); }
    void init() {
        folder_ = std::make_unique<QTemporaryDir>();
        QVERIFY(folder_->isValid());
        QVERIFY(QDir::setCurrent(folder_->path()));
    }
    void cleanup() {
        QDir::setCurrent(startFolder_);
        folder_.reset();
    }

    void fileName_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("name");
        QTest::newRow("one word") << "Test.bin"
                                  << "Test.bin";
        QTest::newRow("leading blanks") << "   Test.bin"
                                        << "Test.bin";
        QTest::newRow("tabs and control characters") << "\t\x01Test.bin\x1Frest"
                                                     << "Test.bin";
        QTest::newRow("missing file with blank") << "new data.bin"
                                                 << "new";
        QTest::newRow("existing file with blank") << "old data.bin"
                                                  << "old data.bin";
        QTest::newRow("existing folder with blank") << "old folder"
                                                    << "old";
        QTest::newRow("quoted with blanks") << "\"C:\\My data\\seq.bin\""
                                            << "C:\\My data\\seq.bin";
        QTest::newRow("quoted then more words") << " \"my seq.bin\" more"
                                                << "my seq.bin";
        QTest::newRow("quotes inside a word") << "\"a b\"c d"
                                              << "a bc";
        QTest::newRow("unterminated quote") << "\"a b c"
                                            << "a b c";
        QTest::newRow("empty quotes") << "\"\" seq.bin"
                                      << "";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("separators only") << " \t\r\n "
                                         << "";
        QTest::newRow("no-break space is no separator") << "a\u00A0b c"
                                                        << "a\u00A0b";
        QTest::newRow("cyrillic") << "данные.bin x"
                                  << "данные.bin";
    }
    void fileName() {
        QFETCH(QString, text);
        QFETCH(QString, name);
        WriteFile(QStringLiteral("old data.bin"), "x");
        QVERIFY(QDir().mkdir(QStringLiteral("old folder")));
        QCOMPARE(ByteFileName(text), name);
    }

    void load_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<qsizetype>("capacity");
        QTest::addColumn<Status>("status");
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray fullBuffer(kBufferCapacity, 'A');
        QTest::newRow("line ends, zero and FFh unchanged")
            << QByteArray::fromHex("410D0A00FF") << kBufferCapacity << Status::Loaded
            << QByteArray::fromHex("410D0A00FF");
        QTest::newRow("stops at 1Ah") << QByteArray::fromHex("011A02") << kBufferCapacity
                                      << Status::Loaded << QByteArray::fromHex("01");
        QTest::newRow("begins with 1Ah")
            << QByteArray::fromHex("1A41") << kBufferCapacity << Status::Loaded << QByteArray();
        QTest::newRow("empty file")
            << QByteArray() << kBufferCapacity << Status::Loaded << QByteArray();
        QTest::newRow("exactly the capacity")
            << Counting(4) << qsizetype(4) << Status::Loaded << Counting(4);
        QTest::newRow("1Ah just after the capacity")
            << Counting(4) + "\x1A\x05" << qsizetype(4) << Status::Loaded << Counting(4);
        QTest::newRow("longer than the capacity")
            << Counting(10) << qsizetype(4) << Status::Truncated << Counting(4);
        QTest::newRow("1Ah beyond the capacity")
            << Counting(5) + "\x1A" << qsizetype(4) << Status::Truncated << Counting(4);
        QTest::newRow("full buffer")
            << fullBuffer << kBufferCapacity << Status::Loaded << fullBuffer;
        QTest::newRow("one byte more than the buffer")
            << fullBuffer + 'B' << kBufferCapacity << Status::Truncated << fullBuffer;
    }
    void load() {
        QFETCH(QByteArray, content);
        QFETCH(qsizetype, capacity);
        QFETCH(Status, status);
        QFETCH(QByteArray, bytes);
        WriteFile(QStringLiteral("seq.bin"), content);
        const LoadedBytes loaded = LoadByteFile("seq.bin", capacity);
        QCOMPARE(loaded.status, status);
        QCOMPARE(loaded.bytes, bytes);
    }

    void loadFindsNoFile_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("no such file") << "missing.bin";
        QTest::newRow("folder") << "folder";
        QTest::newRow("dangling link") << "dangling.bin";
        QTest::newRow("empty name") << "";
    }
    void loadFindsNoFile() {
        QFETCH(QString, name);
        QVERIFY(QDir().mkdir(QStringLiteral("folder")));
        QVERIFY(QFile::link(QStringLiteral("missing.bin"), QStringLiteral("dangling.bin")));
        const LoadedBytes loaded = LoadByteFile(QFile::encodeName(name), kBufferCapacity);
        QCOMPARE(loaded.status, Status::NotFound);
        QVERIFY(loaded.bytes.isEmpty());
    }

    // Neither waits for a FIFO's writer nor reads a device without end.
    void loadLeavesWhatIsNoFileUnopened_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("throughLink");
        for (const char* kind : {"device", "FIFO", "socket"}) {
            QTest::addRow("%s", kind) << kind << false;
            QTest::addRow("link to a %s", kind) << kind << true;
        }
    }
    void loadLeavesWhatIsNoFileUnopened() {
        QFETCH(QString, kind);
        QFETCH(bool, throughLink);
        const QByteArray thing = "thing";
        UnixSocket socket;
        // A copy of /dev/zero.
        if (kind == "device" && mknod(thing, S_IFCHR | 0666, makedev(1, 5)) != 0)
            QSKIP("making a device node needs root");
        if (kind == "FIFO") QCOMPARE(mkfifo(thing, 0666), 0);
        if (kind == "socket") QVERIFY(socket.Bind(thing));
        if (throughLink) QCOMPARE(symlink(thing, "link"), 0);
        const LoadedBytes loaded = LoadByteFile(throughLink ? "link" : thing, kBufferCapacity);
        QCOMPARE(loaded.status, Status::NotAFile);
        QVERIFY(loaded.bytes.isEmpty());
    }

    // A link is followed where the kernel's protected_symlinks rule would
    // follow it, whatever this system's setting: in a folder that is sticky
    // and writable by all, only a link of the follower or of the folder's
    // owner.
    void linksFollowedAsTheKernelProtectsThem_data() {
        QTest::addColumn<unsigned>("folderMode");
        QTest::addColumn<uid_t>("folderOwner");
        QTest::addColumn<uid_t>("linkOwner");
        QTest::addColumn<bool>("toFolder");
        QTest::addColumn<bool>("followed");
        const uid_t root = 0;
        QTest::newRow("another user's link in a shared folder")
            << 01777u << root << kOtherUser << false << false;
        QTest::newRow("another user's link to a folder on the way")
            << 01777u << root << kOtherUser << true << false;
        QTest::newRow("the follower's own link") << 01777u << kOtherUser << root << false << true;
        QTest::newRow("the folder owner's link")
            << 01777u << kOtherUser << kOtherUser << false << true;
        QTest::newRow("folder not sticky") << 0777u << root << kOtherUser << false << true;
        QTest::newRow("sticky folder not writable by all")
            << 01775u << root << kOtherUser << false << true;
    }
    void linksFollowedAsTheKernelProtectsThem() {
        QFETCH(unsigned, folderMode);
        QFETCH(uid_t, folderOwner);
        QFETCH(uid_t, linkOwner);
        QFETCH(bool, toFolder);
        QFETCH(bool, followed);
        if (geteuid() != 0) QSKIP("giving a link to another user needs root");
        QCOMPARE(mkdir("victim", 0700), 0);
        WriteFile(QStringLiteral("victim/important.txt"), "old");
        QCOMPARE(mkdir("shared", 0700), 0);
        QCOMPARE(chown("shared", folderOwner, folderOwner), 0);
        QCOMPARE(chmod("shared", folderMode), 0);
        const QByteArray victim = QFile::encodeName(QDir::current().filePath("victim"));
        QCOMPARE(symlink(toFolder ? victim : victim + "/important.txt", "shared/trap"), 0);
        QCOMPARE(lchown("shared/trap", linkOwner, linkOwner), 0);
        const QString name = toFolder ? "shared/trap/important.txt" : "shared/trap";

        QCOMPARE(LoadByteFile(QFile::encodeName(name), kBufferCapacity).status,
                 followed ? Status::Loaded : Status::ReadFailed);
        QCOMPARE(ReplaceFile(QFile::encodeName(name), "new"),
                 followed ? ReplaceResult::Written : ReplaceResult::ForeignLink);
        QCOMPARE(ReadFile(QStringLiteral("victim/important.txt")),
                 QByteArray(followed ? "new" : "old"));
        QVERIFY(QFileInfo(QStringLiteral("shared/trap")).isSymLink());
    }

    void loadReportsReadFailure() {
        // A regular file that root cannot read either: reading a process's memory from
        // address 0, which is never mapped, fails with an I/O error.
        const QString name = QStringLiteral("/proc/self/mem");
        if (!QFileInfo(name).isFile()) QSKIP("no /proc/self/mem here");
        const LoadedBytes loaded = LoadByteFile(QFile::encodeName(name), kBufferCapacity);
        QCOMPARE(loaded.status, Status::ReadFailed);
        QVERIFY(loaded.bytes.isEmpty());
    }

    void save_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QByteArray>("loaded");
        QByteArray allBut1A = Counting(256);
        allBut1A.remove(0x1A, 1);
        QTest::newRow("every byte value but 1Ah") << allBut1A << allBut1A;
        QTest::newRow("1Ah written like any byte")
            << QByteArray::fromHex("411A0D0A") << QByteArray::fromHex("41");
    }
    void save() {
        QFETCH(QByteArray, bytes);
        QFETCH(QByteArray, loaded);
        QCOMPARE(ReplaceFile("seq.bin", bytes), ReplaceResult::Written);
        QCOMPARE(ReadFile(QStringLiteral("seq.bin")), bytes);
        QCOMPARE(LoadByteFile("seq.bin", kBufferCapacity).bytes, loaded);
        QCOMPARE(EntriesHere(), QStringList{QStringLiteral("./seq.bin")});
    }

    // A name is the bytes it was given, UTF-8 or not: loaded from that file,
    // saved to it (as a new file beside it that takes its place), and to no
    // other, where Qt's own reading of "\xFF\xFE.bin" and "\xFE\xFF.bin" would
    // name one and the same file "\uFFFD\uFFFD.bin".
    void byteNamesAreKeptExactly_data() {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QByteArray>("other");
        QTest::newRow("two bytes that are no UTF-8")
            << QByteArray("\xFF\xFE.bin") << QByteArray("\xFE\xFF.bin");
        QTest::newRow("Latin-1") << QByteArray("caf\xE9.bin") << QByteArray("caf\xE8.bin");
        QTest::newRow("in a folder that is no UTF-8")
            << QByteArray("\xFF/seq.bin") << QByteArray("\xFE/seq.bin");
    }
    void byteNamesAreKeptExactly() {
        QFETCH(QByteArray, name);
        QFETCH(QByteArray, other);
        // Which the temporary folder would leave behind.
        const auto removeAll = qScopeGuard([] { RemoveAllIn("."); });
        for (const QByteArray& each : {name, other})
            if (each.contains('/')) QCOMPARE(mkdir(each.left(each.indexOf('/')), 0777), 0);
        QVERIFY(WriteByteNamed(other, "other"));
        QCOMPARE(ReplaceFile(name, "first"), ReplaceResult::Written);
        QCOMPARE(ReadByteNamed(name), QByteArray("first"));
        QCOMPARE(ReplaceFile(name, "second"), ReplaceResult::Written);
        const LoadedBytes loaded = LoadByteFile(name, kBufferCapacity);
        QCOMPARE(loaded.status, Status::Loaded);
        QCOMPARE(loaded.bytes, QByteArray("second"));
        QCOMPARE(ReadByteNamed(other), QByteArray("other"));
        QByteArrayList names{name, other};
        std::sort(names.begin(), names.end());
        if (name.contains('/')) {
            QCOMPARE(RawNames(name.left(name.indexOf('/'))), QByteArrayList{"seq.bin"});
            names = {name.left(name.indexOf('/')), other.left(other.indexOf('/'))};
            std::sort(names.begin(), names.end());
        }
        QCOMPARE(RawNames("."), names);
    }

    void saveReplacesLongerFile() {
        WriteFile(QStringLiteral("seq.bin"), QByteArray(100, 'x'));
        QCOMPARE(ReplaceFile("seq.bin", "abc"), ReplaceResult::Written);
        QCOMPARE(ReadFile(QStringLiteral("seq.bin")), QByteArray("abc"));
    }

    void saveKeepsPermissions() {
        const QFile::Permissions mode = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
        const QFile::Permissions ofThisUser = QFile::ReadUser | QFile::WriteUser | QFile::ExeUser;
        WriteFile(QStringLiteral("seq.bin"), QByteArray(100, 'x'));
        QVERIFY(QFile::setPermissions(QStringLiteral("seq.bin"), mode));
        QCOMPARE(ReplaceFile("seq.bin", "abc"), ReplaceResult::Written);
        QCOMPARE(QFile::permissions(QStringLiteral("seq.bin")) & ~ofThisUser, mode);
    }

    void saveWritesThroughLink_data() {
        QTest::addColumn<bool>("targetExists");
        QTest::newRow("existing target") << true;
        QTest::newRow("dangling link") << false;
    }
    void saveWritesThroughLink() {
        QFETCH(bool, targetExists);
        if (targetExists) WriteFile(QStringLiteral("target.bin"), QByteArray(100, 'x'));
        QVERIFY(QDir().mkdir(QStringLiteral("links")));
        // Relative to the link's folder, not to the current one.
        QVERIFY(QFile::link(QStringLiteral("../target.bin"), QStringLiteral("links/seq.bin")));
        QCOMPARE(ReplaceFile("links/seq.bin", "abc"), ReplaceResult::Written);
        QVERIFY(QFileInfo(QStringLiteral("links/seq.bin")).isSymLink());
        QCOMPARE(ReadFile(QStringLiteral("target.bin")), QByteArray("abc"));
    }

    void saveFailureCreatesNothing_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<ReplaceResult>("result");
        QTest::newRow("under a regular file") << "plain.bin/seq.bin" << ReplaceResult::Failed;
        QTest::newRow("folder") << "folder" << ReplaceResult::NotAFile;
        QTest::newRow("empty name") << "" << ReplaceResult::Failed;
    }
    void saveFailureCreatesNothing() {
        QFETCH(QString, name);
        QFETCH(ReplaceResult, result);
        WriteFile(QStringLiteral("plain.bin"), "x");
        QVERIFY(QDir().mkdir(QStringLiteral("folder")));
        const QStringList before = EntriesHere();
        QCOMPARE(ReplaceFile(QFile::encodeName(name), "abc"), result);
        QCOMPARE(EntriesHere(), before);
        QCOMPARE(ReadFile(QStringLiteral("plain.bin")), QByteArray("x"));
    }

    // Saving onto what is no regular file, or through a link to it, leaves
    // it as it was: run as root, the rename of a new file over /dev/null
    // would have replaced the system's null device.
    void saveLeavesWhatIsNoFileAlone_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("throughLink");
        for (const char* kind : {"device", "FIFO", "socket", "folder"}) {
            QTest::addRow("%s", kind) << kind << false;
            QTest::addRow("link to a %s", kind) << kind << true;
        }
    }
    void saveLeavesWhatIsNoFileAlone() {
        QFETCH(QString, kind);
        QFETCH(bool, throughLink);
        const QByteArray thing = "thing";
        UnixSocket socket;
        if (kind == "device" && mknod(thing, S_IFCHR | 0666, makedev(1, 3)) != 0)
            QSKIP("making a device node needs root");
        if (kind == "FIFO") QCOMPARE(mkfifo(thing, 0666), 0);
        if (kind == "socket") QVERIFY(socket.Bind(thing));
        if (kind == "folder") QCOMPARE(mkdir(thing, 0777), 0);
        if (throughLink) QCOMPARE(symlink(thing, "link"), 0);
        const QString name = QString::fromLatin1(throughLink ? "link" : thing);
        const QStringList entries = EntriesHere();
        const FileIdentity before = IdentityOf(thing);

        QCOMPARE(ReplaceFile(QFile::encodeName(name), "abc"), ReplaceResult::NotAFile);
        QCOMPARE(IdentityOf(thing), before);
        QCOMPARE(EntriesHere(), entries);
        if (throughLink) QVERIFY(QFileInfo(QStringLiteral("link")).isSymLink());
    }

    // Root may keep another user's file theirs.
    void replacedFileKeepsOwnerAndMode() {
        if (geteuid() != 0) QSKIP("giving a file to another user needs root");
        WriteFile(QStringLiteral("seq.bin"), QByteArray(100, 'x'));
        QCOMPARE(chown("seq.bin", kOtherUser, kOtherGroup), 0);
        QCOMPARE(chmod("seq.bin", 0640), 0);
        const FileIdentity before = IdentityOf("seq.bin");

        QCOMPARE(ReplaceFile("seq.bin", "abc"), ReplaceResult::Written);
        const FileIdentity after = IdentityOf("seq.bin");
        QVERIFY(after.inode != before.inode);  // a new file took the old one's place
        QCOMPARE(after.owner, kOtherUser);
        QCOMPARE(after.group, kOtherGroup);
        QCOMPARE(after.mode, S_IFREG | 0640u);
        QCOMPARE(ReadFile(QStringLiteral("seq.bin")), QByteArray("abc"));
    }

    // Another user may write root's file but not put a new one in its place:
    // the file is written where it is, and stays root's.
    void writableFileInAFolderThatTakesNoNewFile_data() {
        QTest::addColumn<unsigned>("folderMode");
        QTest::newRow("sticky folder of another user") << 01777u;
        QTest::newRow("folder the user may not write") << 0755u;
    }
    void writableFileInAFolderThatTakesNoNewFile() {
        QFETCH(unsigned, folderMode);
        if (geteuid() != 0) QSKIP("saving as another user needs root");
        QCOMPARE(chmod(".", 0755), 0);
        QCOMPARE(mkdir("shared", 0755), 0);
        WriteFile(QStringLiteral("shared/seq.bin"), QByteArray(100, 'x'));
        QCOMPARE(chmod("shared/seq.bin", 0666), 0);
        QCOMPARE(chmod("shared", folderMode), 0);
        const FileIdentity before = IdentityOf("shared/seq.bin");
        const QStringList entries = EntriesHere();

        QStringList save = AsOtherUser();
        save << QStringLiteral(REPLACE_FILE_CHILD) << QStringLiteral("shared/seq.bin")
             << QStringLiteral("abc");
        QCOMPARE(Execute(save), 0);
        QCOMPARE(ReadFile(QStringLiteral("shared/seq.bin")), QByteArray("abc"));
        QCOMPARE(IdentityOf("shared/seq.bin"), before);
        QCOMPARE(EntriesHere(), entries);
    }

    // Written where it stands, a file whose new bytes find no room keeps
    // its old ones: a full file system, or a file size limit.
    void inPlaceWriteWithoutRoomKeepsTheOldBytes_data() {
        QTest::addColumn<bool>("fullFileSystem");
        QTest::newRow("file size limit") << false;
        QTest::newRow("full file system") << true;
    }
    void inPlaceWriteWithoutRoomKeepsTheOldBytes() {
        QFETCH(bool, fullFileSystem);
        if (geteuid() != 0) QSKIP("saving as another user needs root");
        QCOMPARE(chmod(".", 0755), 0);
        QCOMPARE(mkdir("shared", 0755), 0);
        std::unique_ptr<TmpfsMount> small;
        if (fullFileSystem) {
            small = std::make_unique<TmpfsMount>("shared", "64k");
            if (!small->isMounted()) QSKIP("no file system can be mounted here");
        }
        const QByteArray old(3000, 'x');
        WriteFile(QStringLiteral("shared/seq.bin"), old);
        QCOMPARE(chmod("shared/seq.bin", 0666), 0);
        if (fullFileSystem) FillUp("shared/filler");
        const QStringList limit{QStringLiteral("prlimit"), QStringLiteral("--fsize=%1").arg(4000),
                                QStringLiteral("--")};
        QStringList save = AsOtherUser();
        save << QStringLiteral(REPLACE_FILE_CHILD) << QStringLiteral("shared/seq.bin")
             << QString(64 * 1024, u'y');
        QVERIFY(Execute(fullFileSystem ? save : limit + save) != 0);
        QCOMPARE(ReadFile(QStringLiteral("shared/seq.bin")), old);
    }

    // Root without sudo runs without any capability, and may then not give
    // a new file to another user: the other user's file is written where it
    // stands, and stays theirs, or not at all.
    void rootWithoutCapabilitiesKeepsAnotherUsersFile_data() {
        QTest::addColumn<unsigned>("mode");
        QTest::addColumn<bool>("written");
        QTest::newRow("writable by all") << 0666u << true;
        QTest::newRow("writable by its owner only") << 0644u << false;
    }
    void rootWithoutCapabilitiesKeepsAnotherUsersFile() {
        QFETCH(unsigned, mode);
        QFETCH(bool, written);
        if (geteuid() != 0) QSKIP("giving a file to another user needs root");
        QCOMPARE(mkdir("shared", 01777), 0);
        QCOMPARE(chmod("shared", 01777), 0);
        WriteFile(QStringLiteral("shared/seq.bin"), "old");
        QCOMPARE(chown("shared/seq.bin", kOtherUser, kOtherGroup), 0);
        QCOMPARE(chmod("shared/seq.bin", mode), 0);
        const FileIdentity before = IdentityOf("shared/seq.bin");

        const int status =
            Execute({QStringLiteral("setpriv"), QStringLiteral("--bounding-set=-all"),
                     QStringLiteral("--"), QStringLiteral(REPLACE_FILE_CHILD),
                     QStringLiteral("shared/seq.bin"), QStringLiteral("new")});
        QCOMPARE(status, written ? 0 : 1);
        QCOMPARE(IdentityOf("shared/seq.bin"), before);
        QCOMPARE(ReadFile(QStringLiteral("shared/seq.bin")), QByteArray(written ? "new" : "old"));
    }

    void failedSaveLeavesOldFileWhole() {
        const QByteArray old(100, 'x');
        WriteFile(QStringLiteral("seq.bin"), old);
        {
            // The new bytes stop part-way, as on a full disk.
            const FileSizeLimit limit(old.size() / 2);
            QVERIFY(limit.isSet());
            QCOMPARE(ReplaceFile("seq.bin", QByteArray(1000, 'y')), ReplaceResult::Failed);
        }
        QCOMPARE(ReadFile(QStringLiteral("seq.bin")), old);
        QCOMPARE(EntriesHere(), QStringList{QStringLiteral("./seq.bin")});
    }

    void loadMessage_data() {
        QTest::addColumn<Status>("status");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::newRow("loaded") << Status::Loaded << "seq.bin"
                                << "";
        QTest::newRow("not found") << Status::NotFound << "seq.bin"
                                   << "Файл seq.bin не найден !";
        QTest::newRow("not found, empty name") << Status::NotFound << ""
                                               << "Файл  не найден !";
        QTest::newRow("not a regular file") << Status::NotAFile << "fifo"
                                            << "Невозможно прочитать fifo: это не обычный файл !";
        QTest::newRow("read failed") << Status::ReadFailed << "seq.bin"
                                     << "Невозможно прочитать файл seq.bin !";
        QTest::newRow("truncated")
            << Status::Truncated << "seq.bin"
            << "Файл seq.bin длиннее 100001 байт: прочитаны первые 100001 байт !";
        QTest::newRow("name holding a placeholder")
            << Status::Truncated << "%2.bin"
            << "Файл %2.bin длиннее 100001 байт: прочитаны первые 100001 байт !";
    }
    void loadMessage() {
        QFETCH(Status, status);
        QFETCH(QString, name);
        QFETCH(QString, message);
        QCOMPARE(LoadMessage(status, name, kBufferCapacity), message);
    }

    void saveMessage_data() {
        QTest::addColumn<ReplaceResult>("result");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::newRow("written") << ReplaceResult::Written << "seq.bin"
                                 << "";
        QTest::newRow("failed") << ReplaceResult::Failed << "seq.bin"
                                << "Невозможно открыть файл seq.bin !";
        QTest::newRow("failed, empty name") << ReplaceResult::Failed << ""
                                            << "Невозможно открыть файл  !";
        QTest::newRow("not a file") << ReplaceResult::NotAFile << "/dev/null"
                                    << "Невозможно записать в /dev/null: это не обычный файл !";
        QTest::newRow("another user's link")
            << ReplaceResult::ForeignLink << "/tmp/trap.bin"
            << "Невозможно записать в /tmp/trap.bin: путь идёт через чужую символическую ссылку в "
               "общей папке !";
    }
    void saveMessage() {
        QFETCH(ReplaceResult, result);
        QFETCH(QString, name);
        QFETCH(QString, message);
        QCOMPARE(SaveMessage(result, name), message);
    }
};

QTEST_APPLESS_MAIN(TestByteFile)
#include "tst_bytefile.moc"
