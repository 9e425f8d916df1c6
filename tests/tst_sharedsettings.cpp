#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>
#include <memory>

#include "HeadlessFixture.h"
#include "WindowProgram.h"
#include "settings/IniFile.h"

namespace {

// A settings file as a window saved it, with a speed so that no start
// calibrates, and lines of the user's own.
const QByteArray kStored =
    "; kept by hand\n[TForm1]\nSpeed_Caption=625\nStep_Value=1000\nPort_Text=378\n"
    "NBytes_Value = 7 \n\n[Mine]\nNote=\"as it was\"\n";

}  // namespace

// Two windows of the real program on one settings file, each edited as a
// user edits it and closed in turn.
class TestSharedSettings : public QObject {
    Q_OBJECT

    const QString executable_ = QStringLiteral(EDITED_EXECUTABLE);
    std::unique_ptr<HeadlessFixture> run_;

    QString SettingsFile() const {
        return QDir(run_->ConfigFolder()).filePath(HeadlessFixture::SettingsName(executable_));
    }

    // Sends one line and waits until the window has run it.
    static void Tell(QProcess& window, const QByteArray& line) {
        QByteArray answer;
        window.write(line + '\n');
        QVERIFY(QTest::qWaitFor(
            [&] {
                answer += window.readAllStandardOutput();
                return answer.contains("done\n") || window.state() == QProcess::NotRunning;
            },
            60000));
        QVERIFY2(answer.contains("done\n"), line.constData());
    }

    static void Close(QProcess& window) {
        Tell(window, "close");
        // It may have ended while the answer was awaited.
        QVERIFY(window.state() == QProcess::NotRunning || window.waitForFinished(60000));
        QCOMPARE(window.exitStatus(), QProcess::NormalExit);
        QCOMPARE(window.exitCode(), 0);
    }

private slots:
    void init() {
        run_ = std::make_unique<HeadlessFixture>();
        run_->WriteProgramSettings(executable_, kStored);
    }
    void cleanup() { run_.reset(); }

    // Both read the file, then each makes its edit; `firstClosed` closes
    // first. A key that only one changed holds its value, one that both
    // changed the value of the window closed last; every other line keeps
    // its bytes.
    void eachWindowKeepsTheOthersChanges_data() {
        QTest::addColumn<QByteArray>("editA");
        QTest::addColumn<QByteArray>("editB");
        QTest::addColumn<bool>("aClosesFirst");
        QTest::addColumn<QString>("port");
        QTest::addColumn<QString>("step");
        QTest::newRow("A sets Port, B sets Step, A closes first")
            << QByteArray("set Port 278") << QByteArray("set Step 500") << true << "278"
            << "500";
        QTest::newRow("A sets Port, B sets Step, B closes first")
            << QByteArray("set Port 278") << QByteArray("set Step 500") << false << "278"
            << "500";
        QTest::newRow("both set Port, A closes last")
            << QByteArray("set Port 278") << QByteArray("set Port 3BC") << false << "278"
            << "1000";
        QTest::newRow("both set Port, B closes last")
            << QByteArray("set Port 278") << QByteArray("set Port 3BC") << true << "3BC"
            << "1000";
    }
    void eachWindowKeepsTheOthersChanges() {
        QFETCH(QByteArray, editA);
        QFETCH(QByteArray, editB);
        QFETCH(bool, aClosesFirst);
        QFETCH(QString, port);
        QFETCH(QString, step);
        QProcess a;
        QProcess b;
        WindowProgram::Start(a, executable_, run_->ConfigFolder());
        WindowProgram::Start(b, executable_, run_->ConfigFolder());
        Tell(a, editA);
        Tell(b, editB);
        Close(aClosesFirst ? a : b);
        Close(aClosesFirst ? b : a);

        const IniFile saved(SettingsFile());
        QCOMPARE(saved.ReadString("TForm1", "Port_Text", {}), port);
        QCOMPARE(saved.ReadString("TForm1", "Step_Value", {}), step);
        QFile file(SettingsFile());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QVERIFY2(bytes.startsWith("; kept by hand\n[TForm1]\nSpeed_Caption=625\n"),
                 bytes.constData());
        QVERIFY2(bytes.contains("\nNBytes_Value = 7 \n"), bytes.constData());
        QVERIFY2(bytes.endsWith("\n\n[Mine]\nNote=\"as it was\"\n"), bytes.constData());
    }
};

QTEST_MAIN(TestSharedSettings)
#include "tst_sharedsettings.moc"
