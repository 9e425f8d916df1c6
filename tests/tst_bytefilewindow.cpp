/*
 * Drives a TForm1 through the controls that read and write files and checks what is left in the
 * list, the byte sequence, the message list and the files on disk. A typical test fills the list,
 * puts a path in the FileName field, clicks a button and compares the messages and bytes that
 * result. init() gives each test an empty message list, a new temporary folder and a new form.
 * Imports run through modal dialogs, which a timer answers while the triggering call is still
 * running. One test starts the real executable instead and talks to it in lines over its standard
 * input and output.
 */
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <array>
#include <optional>

#include "ByteNames.h"
#include "FormFixture.h"
#include "HeadlessFixture.h"
#include "WindowProgram.h"
#include "app/controls/FileNameEdit.h"
#include "headless/HeadlessOptions.h"
#include "util/FileNameText.h"

// The user every system has, to own a link that is not root's.
constexpr uid_t kOtherUser = 65534;

// QObject has to stay the first base, as moc requires. FormFixture is inherited privately, so its
// members serve the tests and are not part of this class's interface.
class TestByteFileWindow : public QObject, FormFixture {
    Q_OBJECT

    std::unique_ptr<TForm1> form;
    // The folder outlives cleanup(): it is deleted with its contents when the next init() replaces
    // it, or with the test object. The form is gone by then.
    std::unique_ptr<QTemporaryDir> files;

    // Not for the _data functions: Qt Test runs them before init(), when `files` is still null or
    // holds the folder of the test before. That is why the tables carry bare names and the test
    // bodies make the paths.
    QString Path(const QString& name) const { return files->filePath(name); }
    void SetFileName(const QString& text) {
        Child<TFilenameEdit>(*form, "FileName")->setText(text);
    }
    // Opened without the Text flag, so CR and LF reach the disk as given, and an existing file is
    // truncated. The function returns void because QVERIFY leaves with a bare return; a failure
    // here marks the test failed but returns only from this helper.
    static void WriteFile(const QString& path, const QByteArray& bytes) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // One line to the program, and its answer's lines before "done"; none
    // when it has ended.
    static QStringList Ask(QProcess& window, const QByteArray& line) {
        // The answer can arrive in several pieces, so it is gathered until it ends in "done\n".
        // qWaitFor keeps the event loop running, which lets QProcess deliver output and notice the
        // program's end.
        QByteArray answer;
        window.write(line + '\n');
        if (!QTest::qWaitFor(
                [&] {
                    answer += window.readAllStandardOutput();
                    return answer.endsWith("done\n") || window.state() == QProcess::NotRunning;
                },
                60000) ||
            !answer.endsWith("done\n"))
            return {};
        // sizeof counts the closing NUL, so 6 - 1 = 5 characters go. "item 00000011\ndone\n"
        // becomes "item 00000011\n", and SkipEmptyParts drops the empty part after the last line
        // break, leaving one line. An answer of "done" alone gives an empty list, the same as a
        // program that has ended.
        answer.chop(int(sizeof "done\n") - 1);
        return QString::fromUtf8(answer).split(u'\n', Qt::SkipEmptyParts);
    }
    // A file that cannot be opened reads the same as an empty one, so a comparison proves
    // something only with contents that are not empty; a test for absence needs QFile::exists.
    static QByteArray ReadFile(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Import from the file name field's menu: the file dialog picks `path`,
    // then `inDialog` answers the import dialog, if one opens.
    void Import(const QString& path, const std::function<void(QDialog&)>& inDialog) {
        // Has to run before trigger(): the dialogs are modal and are handled inside that call, so
        // code after it would come too late. Every 10 ms the timer looks at which modal widget is
        // active and answers that one. The timer is local, so the answering stops when this
        // function returns.
        QTimer answer;
        connect(&answer, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* files = qobject_cast<QFileDialog*>(modal)) {
                // Typed as a user types it: a file picked in the folder the
                // dialog shows is picked once the folder's listing is read.
                files->findChild<QLineEdit*>("fileNameEdit")->setText(path);
                // QFileDialog::accept() is protected, so it is called by name through the
                // meta-object.
                QMetaObject::invokeMethod(files, "accept");
            } else if (auto* dialog = qobject_cast<QDialog*>(modal);
                       dialog && dialog->objectName() == "ImportDialog") {
                // A callback that accepts the dialog hides it. One that only looks, or that leaves
                // early on a failed QCOMPARE, leaves it visible, and the reject() then works as
                // Cancel, so that trigger() can return.
                inDialog(*dialog);
                if (dialog->isVisible()) dialog->reject();
            }
        });
        answer.start(10);
        auto* import = form->findChild<QAction*>("ImportAction");
        QVERIFY(import);
        import->trigger();
    }
    static QString Preview(QDialog& dialog) {
        return Child<QLabel>(dialog, "ImportPreview")->text();
    }
    static void Accept(QDialog& dialog) {
        dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    }
    // Finds the action by its shortcut, Ctrl+Z, among those added to the form itself. If none has
    // it, nothing happens, and the caller's comparison has to show that.
    void Undo() {
        for (QAction* action : form->actions())
            if (action->shortcut() == QKeySequence(Qt::CTRL | Qt::Key_Z)) action->trigger();
    }

private slots:
    // The capture's file dialog is Qt's own, which a test can answer.
    void initTestCase() { QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs); }
    // Qt Test calls this before each row of a data-driven test too, so no row sees the files,
    // bytes or messages of another.
    void init() {
        messages.clear();
        files = std::make_unique<QTemporaryDir>();
        form = MakeForm();
    }
    void cleanup() { form.reset(); }

    void load_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("items");
        // The length is given because the bytes contain a NUL, at which a construction from the
        // bare literal would stop.
        QTest::newRow("CR and LF are bytes")
            << QByteArray("\x41\x0D\x0A\x00\xFF", 5)
            << QStringList{"01000001", "00001101", "00001010", "00000000", "11111111"};
        // 1Ah ends the load and is not itself loaded: of 01 1A 02 only 01 gets into the list.
        QTest::newRow("stops at 1Ah") << QByteArray("\x01\x1A\x02", 3) << QStringList{"00000001"};
        QTest::newRow("begins with 1Ah") << QByteArray("\x1A\x01", 2) << QStringList{};
        QTest::newRow("empty") << QByteArray() << QStringList{};
    }
    void load() {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, items);
        // The list starts with a byte of its own, so the comparison of items also shows that a
        // load replaces the list and does not append to it. The data bits keep 77h, since a load
        // leaves no row selected.
        AddBytes(*form, {0x77});
        WriteFile(Path("seq.bin"), file);
        SetFileName(Path("seq.bin"));
        Click(*form, "LoadBtn");
        QVERIFY(messages.isEmpty());
        QCOMPARE(Items(*form), items);
        QCOMPARE(form->Sequence().ByteCount(), items.size());
        QCOMPARE(List(*form)->SelectedIndex(), -1);
        QCOMPARE(DataBitsValue(*form), 0x77);
        QVERIFY(Child<QPushButton>(*form, "LoadBtn")->isEnabled());
    }

    // The real program started with a file's name, relative to the folder
    // it starts in, as a file manager starts it: once its window is shown,
    // the field holds the name and the list the file's bytes, or the message
    // is the one Load gives, in the language of the locale it starts in.
    void startWithAFileLoadsIt_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("file");  // null: none
        QTest::addColumn<QStringList>("locale");
        QTest::addColumn<QStringList>("answers");
        // LC_ALL and LC_MESSAGES are set empty, which counts as not set; a value taken over from
        // the environment of the test run would otherwise take precedence over LANG.
        const auto locale = [](const char* language, const char* lang) {
            return QStringList{QStringLiteral("LANGUAGE=") + language,
                               "LC_ALL=", "LC_MESSAGES=", QStringLiteral("LANG=") + lang};
        };
        QTest::newRow("a file") << "seq.bin" << QByteArray("\x41\x00\xFF\x1A\x02", 5)
                                << QStringList()
                                << QStringList{"item 01000001", "item 00000000", "item 11111111"};
        QTest::newRow("a name with a blank")
            << "my seq.bin" << QByteArray("\x03") << QStringList() << QStringList{"item 00000011"};
        const QStringList russian{"message Файл none.bin не найден !"};
        QTest::newRow("a missing file") << "none.bin" << QByteArray() << QStringList() << russian;
        QTest::newRow("a missing file, English")
            << "none.bin" << QByteArray() << locale("", "en_US.UTF-8")
            << QStringList{"message File none.bin not found !"};
        QTest::newRow("a missing file, Russian")
            << "none.bin" << QByteArray() << locale("", "ru_RU.UTF-8") << russian;
        QTest::newRow("a missing file, C")
            << "none.bin" << QByteArray() << locale("", "C") << russian;
        QTest::newRow("a missing file, Russian before English")
            << "none.bin" << QByteArray() << locale("ru:en", "en_US.UTF-8") << russian;
        QTest::newRow("a missing file, English after an untranslated language")
            << "none.bin" << QByteArray() << locale("de:en", "de_DE.UTF-8")
            << QStringList{"message File none.bin not found !"};
    }
    void startWithAFileLoadsIt() {
        QFETCH(QString, name);
        QFETCH(QByteArray, file);
        QFETCH(QStringList, locale);
        QFETCH(QStringList, answers);
        const QString executable = QStringLiteral(EDITED_EXECUTABLE);
        const HeadlessFixture run;
        run.WriteProgramSettings(executable, "[TForm1]\nSpeed_Caption=625\n");
        // QByteArray() is null, while an empty file would be empty but not null; only the null one
        // means that no file is written.
        if (!file.isNull()) WriteFile(Path(name), file);
        QProcess window;
        window.setWorkingDirectory(files->path());
        WindowProgram::Start(window, executable, run.ConfigFolder(), {}, {name}, locale);
        // A missing file ends in a message, so that is what is asked for; otherwise the rows of
        // the list are.
        const QByteArray ask = file.isNull() ? "answer" : "list ListBox1";
        QStringList got;
        // The load runs once the window is up; until then the list is empty
        // and no message is open.
        QVERIFY(QTest::qWaitFor(
            [&] {
                // Asks again on each round until there is a line to compare. If the program ends
                // early, the wait stops at once and the empty answer fails the comparison below.
                got = Ask(window, ask);
                return !got.isEmpty() || window.state() == QProcess::NotRunning;
            },
            60000));
        QCOMPARE(got, answers);
        Ask(window, "close");
        // The state is checked first because waitForFinished() returns false for a process that
        // has already ended.
        QVERIFY(window.state() == QProcess::NotRunning || window.waitForFinished(60000));
        QCOMPARE(window.exitStatus(), QProcess::NormalExit);
        QCOMPARE(window.exitCode(), 0);
    }

    // A name whose bytes are no UTF-8 reaches the field as the text that
    // keeps them, which Load refuses, as it refuses such a name typed: never
    // the file that Qt's U+FFFD for those bytes would name.
    void startWithANameThatIsNoUtf8LoadsNoOtherFile() {
        const ByteNamedFolder folder;
        const QByteArray meant = folder.Path() + "/d\xE0.bin";
        QVERIFY(WriteByteNamed(meant, "\x07"));
        // EF BF BD is the UTF-8 form of U+FFFD, so this is the file a lossy decoding of E0 would
        // lead to. It holds 09 and the file meant holds 07, so a load of either would show in the
        // final comparison of bytes.
        QVERIFY(WriteByteNamed(folder.Path() + "/d\xEF\xBF\xBD.bin", "\x09"));
        const std::array<const char*, 2> argv{"velmara", meant.constData()};
        const std::optional<WindowCommand> command =
            WindowCommandLine(int(argv.size()), argv.data());
        QVERIFY(command);
        QCOMPARE(ArgumentBytes(command->file), meant);
        AddBytes(*form, {1, 2});
        form->show();
        form->LoadOnceShown(command->file);
        QTRY_COMPARE_WITH_TIMEOUT(messages.size(), 1, 60000);
        // The byte that is no UTF-8 is kept as DC00h plus its value: DC00h + E0h = DCE0h.
        QCOMPARE(messages[0], "Невозможно передать системе имя файла " + command->file +
                                  " в точности (знак U+DCE0): файл не открыт !");
        QCOMPARE(Child<TFilenameEdit>(*form, "FileName")->text(), command->file);
        QCOMPARE(Bytes(*form), (QList<int>{1, 2}));
    }

    // The load puts four new bytes under an offset reached in the old list. The next step writes
    // 13h, the byte at offset 3, and not 10h, the first one. takeLog() drops what the earlier
    // clicks wrote, so only the last click is compared.
    void loadKeepsTheCycleOffset() {
        for (uint8_t value = 0; value < 4; ++value) AddBytes(*form, {value});
        Child<QSpinBox>(*form, "NBytes")->setValue(4);
        Click(*form, "NextBtn");
        Click(*form, "NextBtn");
        WriteFile(Path("seq.bin"), QByteArray("\x10\x11\x12\x13", 4));
        SetFileName(Path("seq.bin"));
        Click(*form, "LoadBtn");
        QCOMPARE(form->Cursor().CycleStart, 0);
        port.takeLog();
        Click(*form, "NextBtn");
        QCOMPARE(TakeWritten(), QList<int>{0x13});
    }

    // A missing file empties the list, and NextBtn then writes nothing. That differs from a
    // refused name, which leaves the bytes as they were.
    void missingFile() {
        AddBytes(*form, {1, 2});
        SetFileName(Path("none.bin"));
        Click(*form, "LoadBtn");
        QCOMPARE(messages, QStringList{"Файл " + Path("none.bin") + " не найден !"});
        QVERIFY(Items(*form).isEmpty());
        QCOMPARE(form->Sequence().ByteCount(), 0);
        QVERIFY(Child<QPushButton>(*form, "LoadBtn")->isEnabled());
        port.takeLog();
        Click(*form, "NextBtn");
        QVERIFY(port.takeLog().empty());
    }

    // A name that no bytes give exactly is refused, and no other file is
    // read or written in its place: a lone surrogate (a paste can bring one)
    // would become "?", and the U+FFFD that Qt's file dialog shows for a byte
    // that is no UTF-8 would name a file other than the one chosen.
    void nameThatNoBytesGiveIsRefused_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("character");
        const QString lone = QStringLiteral("a") + QChar(0xDCFF) + QStringLiteral(".bin");
        const QString shownByQt = QString::fromUtf8("\uFFFD\uFFFD.bin");
        for (const char* action : {"load", "save", "record"}) {
            QTest::addRow("lone surrogate, %s", action) << lone << action << "U+DCFF";
            QTest::addRow("U+FFFD for \\xFF\\xFE, %s", action) << shownByQt << action << "U+FFFD";
        }
    }
    void nameThatNoBytesGiveIsRefused() {
        QFETCH(QString, name);
        QFETCH(QString, action);
        QFETCH(QString, character);
        const ByteNamedFolder folder;
        QVERIFY(WriteByteNamed(folder.Path() + "/\xFF\xFE.bin", "\x07"));
        // The raw names are listed before and after, so a file made under a replacement name, such
        // as one with "?", would be noticed.
        const QByteArrayList before = RawNames(folder.Path());
        const QString path = QFile::decodeName(folder.Path()) + u'/' + name;
        AddBytes(*form, {1, 2});
        SetFileName(path);
        if (action == "load") Click(*form, "LoadBtn");
        if (action == "save") Click(*form, "SaveBtn");
        // SaveRecord() gets the path directly, so no file dialog takes part. The recording is
        // started and stopped first, to have a record to save.
        if (action == "record") {
            form->findChild<QAction*>("RecordStartAction")->trigger();
            form->findChild<QAction*>("RecordStopAction")->trigger();
            form->SaveRecord(path);
        }
        QCOMPARE(messages, QStringList{"Невозможно передать системе имя файла " + path +
                                       " в точности (знак " + character + "): файл не открыт !"});
        QCOMPARE(RawNames(folder.Path()), before);
        QCOMPARE(ReadByteNamed(folder.Path() + "/\xFF\xFE.bin"), QByteArray("\x07"));
        QCOMPARE(Bytes(*form), (QList<int>{1, 2}));
        QVERIFY(Child<QPushButton>(*form, "LoadBtn")->isEnabled());
        QVERIFY(Child<QPushButton>(*form, "SaveBtn")->isEnabled());
    }

    // A FIFO with no writer, or a copy of /dev/zero, is not opened.
    void loadOfWhatIsNoFile_data() {
        QTest::addColumn<bool>("device");
        QTest::newRow("FIFO") << false;
        QTest::newRow("character device") << true;
    }
    void loadOfWhatIsNoFile() {
        QFETCH(bool, device);
        const QString name = Path("thing");
        const QByteArray path = QFile::encodeName(name);
        // Only the device row needs root; the test of `device` comes first, so the FIFO row makes
        // no node. Opening a FIFO to read waits for a writer and /dev/zero has no end, so a load
        // that opened either could hang here.
        if (device && mknod(path, S_IFCHR | 0666, makedev(1, 5)) != 0)
            QSKIP("making a device node needs root");
        if (!device) QCOMPARE(mkfifo(path, 0666), 0);
        AddBytes(*form, {1, 2});
        SetFileName(name);
        Click(*form, "LoadBtn");
        QCOMPARE(messages, QStringList{"Невозможно прочитать " + name + ": это не обычный файл !"});
        // As with a missing file, the old bytes are gone after this refusal.
        QVERIFY(Items(*form).isEmpty());
        QVERIFY(Child<QPushButton>(*form, "LoadBtn")->isEnabled());
    }

    // Another user's link in a folder that all may write (/tmp) is not
    // followed, so it cannot turn a Save onto the user's own files; a link of
    // the user or of the folder's owner is.
    void saveThroughALinkInASharedFolder_data() {
        QTest::addColumn<uid_t>("folderOwner");
        QTest::addColumn<uid_t>("linkOwner");
        QTest::addColumn<bool>("followed");
        // The test runs only as root, so uid 0 is "the user" in these rows. Here the link belongs
        // to neither the user nor the folder's owner; in the next row it is the user's, and in the
        // last one link and folder have the same other owner.
        QTest::newRow("another user's link") << uid_t(0) << kOtherUser << false;
        QTest::newRow("the user's own link") << kOtherUser << uid_t(0) << true;
        QTest::newRow("the folder owner's link") << kOtherUser << kOtherUser << true;
    }
    void saveThroughALinkInASharedFolder() {
        QFETCH(uid_t, folderOwner);
        QFETCH(uid_t, linkOwner);
        QFETCH(bool, followed);
        if (geteuid() != 0) QSKIP("giving a link to another user needs root");
        const QByteArray shared = QFile::encodeName(Path("shared"));
        const QByteArray trap = shared + "/trap.bin";
        WriteFile(Path("important.txt"), "keep");
        QCOMPARE(mkdir(shared, 01777), 0);
        QCOMPARE(chown(shared, folderOwner, folderOwner), 0);
        // mkdir() takes the umask off its mode: with 022, 01777 becomes 01755 and others could not
        // write. chmod() is not masked and makes the folder truly shared.
        QCOMPARE(chmod(shared, 01777), 0);
        QCOMPARE(symlink(QFile::encodeName(Path("important.txt")), trap), 0);
        // lchown() changes the link itself; chown() would follow it and give away important.txt.
        QCOMPARE(lchown(trap, linkOwner, linkOwner), 0);
        AddBytes(*form, {0x41, 0x42});
        SetFileName(QFile::decodeName(trap));
        Click(*form, "SaveBtn");
        if (followed) {
            QVERIFY(messages.isEmpty());
            QCOMPARE(ReadFile(Path("important.txt")), QByteArray("AB"));
        } else {
            QCOMPARE(messages, QStringList{"Невозможно записать в " + QFile::decodeName(trap) +
                                           ": путь идёт через чужую символическую ссылку в общей "
                                           "папке !"});
            QCOMPARE(ReadFile(Path("important.txt")), QByteArray("keep"));
        }
        // Holds in both cases: a save that is followed writes through the link and does not put a
        // regular file in its place.
        QVERIFY(QFileInfo(QFile::decodeName(trap)).isSymLink());
        QVERIFY(Child<QPushButton>(*form, "SaveBtn")->isEnabled());
    }

    void saveThenLoadGivesTheSameSequence() {
        // None of these bytes is 1Ah, at which the load at the end would stop and give back fewer
        // bytes than were saved.
        AddBytes(*form, {0x00, 0x0D, 0x0A, 0xFF, 0x5A});
        SetDataBits(*form, 0x3C);
        List(*form)->Select(1);
        QDir().mkpath(Path("my data"));
        // The quotes mark off a name with a blank in it, and the words after the closing quote are
        // ignored. The same text serves the later load.
        SetFileName(u'"' + Path("my data/seq.bin") + QStringLiteral("\" and more words"));
        Click(*form, "SaveBtn");
        QVERIFY(messages.isEmpty());
        // The last byte is 3C, the value set in the data bits, and not the 5A that was added. Row
        // 1 was selected before the save; afterwards it is row 4, the last.
        QCOMPARE(ReadFile(Path("my data/seq.bin")), QByteArray("\x00\x0D\x0A\xFF\x3C", 5));
        QCOMPARE(List(*form)->SelectedIndex(), 4);
        QCOMPARE(DataBitsValue(*form), 0x3C);
        QVERIFY(Child<QPushButton>(*form, "SaveBtn")->isEnabled());

        Click(*form, "ClearBtn");
        Click(*form, "LoadBtn");
        QCOMPARE(Bytes(*form), (QList<int>{0x00, 0x0D, 0x0A, 0xFF, 0x3C}));
    }

    void saveOverALongerFile() {
        WriteFile(Path("seq.bin"), QByteArray(100, '\x55'));
        AddBytes(*form, {1, 2, 3});
        SetFileName(Path("seq.bin"));
        Click(*form, "SaveBtn");
        // The whole file is compared, so the 97 old bytes left after the new three would fail it.
        QCOMPARE(ReadFile(Path("seq.bin")), QByteArray("\x01\x02\x03", 3));
    }

    void saveOfAnEmptyList() {
        SetFileName(Path("seq.bin"));
        Click(*form, "SaveBtn");
        QCOMPARE(messages, QStringList{"Введите хотя бы один байт !"});
        // The refusal has to come before the file is opened for writing, which would create it.
        QVERIFY(!QFile::exists(Path("seq.bin")));
    }

    // A regular file stands where the folder should be. The open then fails for root as well, whom
    // a folder's permission bits would not stop.
    void saveIntoAFolderThatCannotBeWritten() {
        WriteFile(Path("plain"), "x");
        AddBytes(*form, {1});
        SetFileName(Path("plain/seq.bin"));
        Click(*form, "SaveBtn");
        QCOMPARE(messages, QStringList{"Невозможно открыть файл " + Path("plain/seq.bin") + " !"});
        QCOMPARE(ReadFile(Path("plain")), QByteArray("x"));
        QVERIFY(Child<QPushButton>(*form, "SaveBtn")->isEnabled());
        QCOMPARE(List(*form)->SelectedIndex(), 0);
    }

    void saveOntoAFifoIsRefused() {
        const QString fifo = Path("fifo");
        QCOMPARE(mkfifo(QFile::encodeName(fifo), 0666), 0);
        AddBytes(*form, {1});
        SetFileName(fifo);
        Click(*form, "SaveBtn");
        QCOMPARE(messages,
                 QStringList{"Невозможно записать в " + fifo + ": это не обычный файл !"});
        struct stat status {};
        // lstat() looks at the name without opening it, as opening the FIFO could block. The check
        // shows that the save did not replace it with a regular file.
        QCOMPARE(lstat(QFile::encodeName(fifo), &status), 0);
        QVERIFY(S_ISFIFO(status.st_mode));
        QVERIFY(Child<QPushButton>(*form, "SaveBtn")->isEnabled());
    }

    void capacity() {
        // Five bytes too many: the load keeps the first kCapacity and tells the limit in one
        // message.
        WriteFile(Path("big.bin"), QByteArray(ByteSequence::kCapacity + 5, '\x01'));
        SetFileName(Path("big.bin"));
        Click(*form, "LoadBtn");
        QCOMPARE(messages.size(), 1);
        QVERIFY(messages[0].contains(QString::number(ByteSequence::kCapacity)));
        QCOMPARE(form->Sequence().ByteCount(), ByteSequence::kCapacity);
        QCOMPARE(List(*form)->model()->rowCount(), ByteSequence::kCapacity);

        Click(*form, "AddBtn");
        QCOMPARE(messages.size(), 2);
        QCOMPARE(form->Sequence().ByteCount(), ByteSequence::kCapacity);
        QCOMPARE(List(*form)->model()->rowCount(), ByteSequence::kCapacity);

        // The first DelBtn must remove nothing. The second takes one row and AddBtn puts one back,
        // so the count is kCapacity again; had both deleted, it would be one less.
        Click(*form, "DelBtn");  // nothing selected after Load
        List(*form)->Select(0);
        Click(*form, "DelBtn");
        Click(*form, "AddBtn");
        QCOMPARE(messages.size(), 2);
        QCOMPARE(form->Sequence().ByteCount(), ByteSequence::kCapacity);
        // The added byte stands at the end: it is 0, while the bytes from the file are 1.
        QCOMPARE(form->Sequence().At(ByteSequence::kCapacity - 1), 0);
    }

    // Import stands in the file name field's menu, after the editing actions.
    void importIsInTheFileFieldsMenu() {
        auto* edit = Child<TFilenameEdit>(*form, "FileName")->findChild<QLineEdit*>();
        // Sent to the inner line edit, which is where a right click lands. The menu must stay open
        // without blocking, since sendEvent() has to return before the menu can be looked up by
        // name among the top-level widgets.
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(4, 4),
                                edit->mapToGlobal(QPoint(4, 4)));
        QCoreApplication::sendEvent(edit, &event);
        QMenu* menu = nullptr;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget->objectName() == "FileNameMenu") menu = qobject_cast<QMenu*>(widget);
        QVERIFY(menu);
        const QList<QAction*> actions = menu->actions();
        QVERIFY(actions.size() > 2);
        QCOMPARE(actions.back(), form->findChild<QAction*>("ImportAction"));
        QCOMPARE(actions.back()->text(), "Импорт захвата…");
        menu->close();
    }

    // A capture from each writer previews the bytes that sigrok-cli -O bits
    // shows of the session, one at each change of D0..D7; OK makes them the
    // sequence, and one undo gives back the sequence before.
    void importPreviewsTheBytesAndIsOneUndo_data() {
        QTest::addColumn<QString>("capture");
        // The three formats share one expected preview, so a reader that differs from the others
        // fails its own row.
        for (const char* capture : {"demo.vcd", "demo.sr", "demo.csv"})
            QTest::newRow(capture) << capture;
    }
    void importPreviewsTheBytesAndIsOneUndo() {
        QFETCH(QString, capture);
        AddBytes(*form, {0x11, 0x22});
        const QStringList before = Items(*form);
        QString preview;
        Import(QStringLiteral(CAPTURES_FOLDER "/") + capture, [&](QDialog& dialog) {
            QCOMPARE(Child<QLabel>(dialog, "ImportChannels")->text(),
                     "Каналы (8): D0, D1, D2, D3, D4, D5, D6, D7");
            preview = Preview(dialog);
            Accept(dialog);
        });
        // Only the first 8 of the 30 bytes are shown, in hex and then in binary: D9 is 11011001.
        QCOMPARE(preview,
                 "Байтов: 30\nD9 B6 CD FF BE 80 BE FF\n"
                 "11011001 10110110 11001101 11111111 10111110 10000000 10111110 11111111\n"
                 "Задержка по захвату: 1 мкс (поле задержки не меняется)");
        QVERIFY(messages.isEmpty());
        QCOMPARE(form->Sequence().ByteCount(), 30);
        QCOMPARE(Items(*form).mid(0, 3), QStringList({"11011001", "10110110", "11001101"}));
        Undo();
        QCOMPARE(Items(*form), before);
    }

    // The preview follows the choice: a byte at each sample, D3 and above
    // read 0; Cancel leaves the sequence.
    void previewFollowsTheChoice() {
        AddBytes(*form, {0x11});
        QString preview;
        Import(QStringLiteral(CAPTURES_FOLDER "/demo.sr"), [&](QDialog& dialog) {
            // Taking each sample gives 64 bytes, where the preview test above, which leaves this
            // choice alone, gets 30.
            Child<QComboBox>(dialog, "ImportTaken")->setCurrentIndex(2);
            auto* d3 = Child<QComboBox>(dialog, "ImportBit3");
            // With bit 3 set to none, the box for bit 4 is disabled, and no previewed byte is
            // above 07, the value of bits 0 to 2 all set. The callback leaves the dialog open, so
            // Import() cancels it.
            d3->setCurrentIndex(d3->findText("нет"));
            QVERIFY(!Child<QComboBox>(dialog, "ImportBit4")->isEnabled());
            preview = Preview(dialog);
        });
        QCOMPARE(preview.section(u'\n', 0, 1), "Байтов: 64\n01 06 06 06 05 07 07 07");
        QCOMPARE(Items(*form), QStringList({"00010001"}));
    }

    // A malformed capture: the reader's message, no dialog, the sequence
    // as it was.
    void malformedCaptureChangesNothing() {
        AddBytes(*form, {0x11});
        const QString path = Path("undeclared.vcd");
        // Only "!" is declared. The change "0#" stands on the fifth line, which is the line the
        // message names.
        WriteFile(path, "$var wire 1 ! D0 $end\n$enddefinitions $end\n#0\n1!\n0#\n");
        bool opened = false;
        Import(path, [&](QDialog&) { opened = true; });
        QVERIFY(!opened);
        QCOMPARE(messages, QStringList("Захват не импортирован: " + path +
                                       ": line 5: the variable '#' was never declared !"));
        QCOMPARE(Items(*form), QStringList({"00010001"}));
    }
};

// The tests need widgets, hence QTEST_MAIN and not the GUI-less variant. The class is declared in
// a .cpp file, so the output of moc is included after it.
QTEST_MAIN(TestByteFileWindow)
#include "tst_bytefilewindow.moc"
