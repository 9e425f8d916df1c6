#include <sys/resource.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <memory>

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
        const LoadedBytes loaded = LoadByteFile(QStringLiteral("seq.bin"), capacity);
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
        const LoadedBytes loaded = LoadByteFile(name, kBufferCapacity);
        QCOMPARE(loaded.status, Status::NotFound);
        QVERIFY(loaded.bytes.isEmpty());
    }

    void loadReportsReadFailure() {
        // A regular file that root cannot read either: reading a process's memory from
        // address 0, which is never mapped, fails with an I/O error.
        const QString name = QStringLiteral("/proc/self/mem");
        if (!QFileInfo(name).isFile()) QSKIP("no /proc/self/mem here");
        const LoadedBytes loaded = LoadByteFile(name, kBufferCapacity);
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
        QVERIFY(ReplaceFile(QStringLiteral("seq.bin"), bytes));
        QCOMPARE(ReadFile(QStringLiteral("seq.bin")), bytes);
        QCOMPARE(LoadByteFile(QStringLiteral("seq.bin"), kBufferCapacity).bytes, loaded);
        QCOMPARE(EntriesHere(), QStringList{QStringLiteral("./seq.bin")});
    }

    void saveReplacesLongerFile() {
        WriteFile(QStringLiteral("seq.bin"), QByteArray(100, 'x'));
        QVERIFY(ReplaceFile(QStringLiteral("seq.bin"), "abc"));
        QCOMPARE(ReadFile(QStringLiteral("seq.bin")), QByteArray("abc"));
    }

    void saveKeepsPermissions() {
        const QFile::Permissions mode = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
        const QFile::Permissions ofThisUser = QFile::ReadUser | QFile::WriteUser | QFile::ExeUser;
        WriteFile(QStringLiteral("seq.bin"), QByteArray(100, 'x'));
        QVERIFY(QFile::setPermissions(QStringLiteral("seq.bin"), mode));
        QVERIFY(ReplaceFile(QStringLiteral("seq.bin"), "abc"));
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
        QVERIFY(ReplaceFile(QStringLiteral("links/seq.bin"), "abc"));
        QVERIFY(QFileInfo(QStringLiteral("links/seq.bin")).isSymLink());
        QCOMPARE(ReadFile(QStringLiteral("target.bin")), QByteArray("abc"));
    }

    void saveFailureCreatesNothing_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("under a regular file") << "plain.bin/seq.bin";
        QTest::newRow("folder") << "folder";
        QTest::newRow("empty name") << "";
    }
    void saveFailureCreatesNothing() {
        QFETCH(QString, name);
        WriteFile(QStringLiteral("plain.bin"), "x");
        QVERIFY(QDir().mkdir(QStringLiteral("folder")));
        const QStringList before = EntriesHere();
        QVERIFY(!ReplaceFile(name, "abc"));
        QCOMPARE(EntriesHere(), before);
        QCOMPARE(ReadFile(QStringLiteral("plain.bin")), QByteArray("x"));
    }

    void failedSaveLeavesOldFileWhole() {
        const QByteArray old(100, 'x');
        WriteFile(QStringLiteral("seq.bin"), old);
        {
            // The new bytes stop part-way, as on a full disk.
            const FileSizeLimit limit(old.size() / 2);
            QVERIFY(limit.isSet());
            QVERIFY(!ReplaceFile(QStringLiteral("seq.bin"), QByteArray(1000, 'y')));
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

    void saveFailedMessage_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::newRow("name") << "seq.bin"
                              << "Невозможно открыть файл seq.bin !";
        QTest::newRow("empty name") << ""
                                    << "Невозможно открыть файл  !";
    }
    void saveFailedMessage() {
        QFETCH(QString, name);
        QFETCH(QString, message);
        QCOMPARE(SaveFailedMessage(name), message);
    }
};

QTEST_APPLESS_MAIN(TestByteFile)
#include "tst_bytefile.moc"
