#include <QTest>
#include <vector>

#include "headless/HeadlessOptions.h"

// Which command lines open the window: none but those of Qt's own options,
// spelled as Qt takes them. Anything else runs the program without its
// window, where its own options are parsed and any other argument (a file
// name, a misspelling) is reported as a bad option.
class TestHeadlessOptions : public QObject {
    Q_OBJECT

private slots:
    void commandLineChoosesTheMode_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("window");
        QTest::newRow("nothing") << QStringList{} << true;
        QTest::newRow("--play FILE") << QStringList{"--play", "a.bin"} << false;
        QTest::newRow("--play=FILE") << QStringList{"--play=a.bin"} << false;
        QTest::newRow("--no-busy") << QStringList{"--no-busy"} << false;
        QTest::newRow("--calibrate after Qt's option")
            << QStringList{"-platform", "offscreen", "--calibrate"} << false;
        QTest::newRow("-h") << QStringList{"-h"} << false;
        QTest::newRow("-v") << QStringList{"-v"} << false;
        QTest::newRow("--help") << QStringList{"--help"} << false;
        QTest::newRow("--version") << QStringList{"--version"} << false;
        QTest::newRow("one letter after two dashes") << QStringList{"--h"} << false;
        QTest::newRow("a long name after one dash") << QStringList{"-help"} << false;
        QTest::newRow("two letters after one dash") << QStringList{"-hv"} << false;
        QTest::newRow("Qt's option") << QStringList{"-platform", "offscreen"} << true;
        QTest::newRow("Qt's option with =") << QStringList{"--style=fusion"} << true;
        QTest::newRow("Qt's options, their values named like the program's")
            << QStringList{"-platform",
                           "offscreen",
                           "-qwindowtitle",
                           "--play",
                           "-reverse",
                           "--session",
                           "-h",
                           "-qmljsdebugger=port:1234"}
            << true;
        QTest::newRow("Qt's option without its value") << QStringList{"-platform"} << false;
        QTest::newRow("a file name") << QStringList{"a.bin"} << false;
        QTest::newRow("a file name after Qt's option")
            << QStringList{"-style", "fusion", "a.bin"} << false;
        QTest::newRow("a file named like an option") << QStringList{"play"} << false;
        QTest::newRow("a dash alone") << QStringList{"-"} << false;
        QTest::newRow("two dashes alone") << QStringList{"--"} << false;
        QTest::newRow("an unknown option") << QStringList{"--plays"} << false;
    }
    void commandLineChoosesTheMode() {
        QFETCH(QStringList, arguments);
        QFETCH(bool, window);
        std::vector<QByteArray> texts{"velmara"};
        for (const QString& argument : arguments) texts.push_back(argument.toLocal8Bit());
        std::vector<const char*> argv;
        for (const QByteArray& text : texts) argv.push_back(text.constData());
        QCOMPARE(IsWindowCommandLine(int(argv.size()), argv.data()), window);
    }
};

QTEST_APPLESS_MAIN(TestHeadlessOptions)
#include "tst_headlessoptions.moc"
