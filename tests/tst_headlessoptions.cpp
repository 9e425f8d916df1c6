#include <QTest>
#include <vector>

#include "headless/HeadlessOptions.h"

// Which command lines start the program without its window: those with one
// of its own options, spelled as its parser takes them; Qt's options, file
// names and misspellings leave the window to start as before.
class TestHeadlessOptions : public QObject {
    Q_OBJECT

private slots:
    void commandLineChoosesTheMode_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("headless");
        QTest::newRow("nothing") << QStringList{} << false;
        QTest::newRow("--play FILE") << QStringList{"--play", "a.bin"} << true;
        QTest::newRow("--play=FILE") << QStringList{"--play=a.bin"} << true;
        QTest::newRow("--no-busy") << QStringList{"--no-busy"} << true;
        QTest::newRow("--calibrate after Qt's option")
            << QStringList{"-platform", "offscreen", "--calibrate"} << true;
        QTest::newRow("-h") << QStringList{"-h"} << true;
        QTest::newRow("-v") << QStringList{"-v"} << true;
        QTest::newRow("--help") << QStringList{"--help"} << true;
        QTest::newRow("--version") << QStringList{"--version"} << true;
        QTest::newRow("one letter after two dashes") << QStringList{"--h"} << false;
        QTest::newRow("a long name after one dash") << QStringList{"-help"} << false;
        QTest::newRow("Qt's option") << QStringList{"-platform", "offscreen"} << false;
        QTest::newRow("Qt's option with =") << QStringList{"--style=fusion"} << false;
        QTest::newRow("a file name") << QStringList{"a.bin"} << false;
        QTest::newRow("a file named like an option") << QStringList{"play"} << false;
        QTest::newRow("a dash alone") << QStringList{"-"} << false;
        QTest::newRow("two dashes alone") << QStringList{"--"} << false;
        QTest::newRow("an unknown option") << QStringList{"--plays"} << false;
    }
    void commandLineChoosesTheMode() {
        QFETCH(QStringList, arguments);
        QFETCH(bool, headless);
        std::vector<QByteArray> texts{"velmara"};
        for (const QString& argument : arguments) texts.push_back(argument.toLocal8Bit());
        std::vector<const char*> argv;
        for (const QByteArray& text : texts) argv.push_back(text.constData());
        QCOMPARE(IsHeadlessCommandLine(int(argv.size()), argv.data()), headless);
    }
};

QTEST_APPLESS_MAIN(TestHeadlessOptions)
#include "tst_headlessoptions.moc"
