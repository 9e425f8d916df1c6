#include <QTest>
#include <optional>
#include <vector>

#include "headless/HeadlessOptions.h"
#include "settings/MainFormSettings.h"
#include "util/FileNameText.h"

// Which command lines open the window, and with which file: Qt's own
// options, spelled as Qt takes them, and at most one name of a file. Anything
// else runs the program without its window, where its own options are
// parsed and any other argument (a second name, a name beside a play's
// options, a misspelling) is reported as a bad option.
class TestHeadlessOptions : public QObject {
    Q_OBJECT

    static const inline QString kNone = QStringLiteral("no window");

private slots:
    void commandLineChoosesTheMode_data() {
        QTest::addColumn<QStringList>("arguments");
        // The file the window loads at its start; kNone: no window.
        QTest::addColumn<QString>("file");
        QTest::newRow("nothing") << QStringList{} << "";
        QTest::newRow("--play FILE") << QStringList{"--play", "a.bin"} << kNone;
        QTest::newRow("--play=FILE") << QStringList{"--play=a.bin"} << kNone;
        QTest::newRow("--no-busy") << QStringList{"--no-busy"} << kNone;
        QTest::newRow("--calibrate after Qt's option")
            << QStringList{"-platform", "offscreen", "--calibrate"} << kNone;
        QTest::newRow("-h") << QStringList{"-h"} << kNone;
        QTest::newRow("-v") << QStringList{"-v"} << kNone;
        QTest::newRow("--help") << QStringList{"--help"} << kNone;
        QTest::newRow("--version") << QStringList{"--version"} << kNone;
        QTest::newRow("one letter after two dashes") << QStringList{"--h"} << kNone;
        QTest::newRow("a long name after one dash") << QStringList{"-help"} << kNone;
        QTest::newRow("two letters after one dash") << QStringList{"-hv"} << kNone;
        QTest::newRow("Qt's option") << QStringList{"-platform", "offscreen"} << "";
        QTest::newRow("Qt's option with =") << QStringList{"--style=fusion"} << "";
        QTest::newRow("Qt's options, their values named like the program's")
            << QStringList{"-platform",
                           "offscreen",
                           "-qwindowtitle",
                           "--play",
                           "-reverse",
                           "--session",
                           "-h",
                           "-qmljsdebugger=port:1234"}
            << "";
        QTest::newRow("Qt's option without its value") << QStringList{"-platform"} << kNone;
        QTest::newRow("a file name") << QStringList{"a.bin"} << "a.bin";
        QTest::newRow("a path with blanks")
            << QStringList{"/tmp/my data.bin"} << "/tmp/my data.bin";
        QTest::newRow("a file name after Qt's option")
            << QStringList{"-style", "fusion", "a.bin"} << "a.bin";
        QTest::newRow("a file name before Qt's option")
            << QStringList{"a.bin", "-platform", "offscreen"} << "a.bin";
        QTest::newRow("a file named like an option") << QStringList{"play"} << "play";
        // Kept as its bytes, which the window refuses to turn into another name.
        QTest::newRow("a name that is no UTF-8")
            << QStringList{ArgumentText("d\xE0.bin")} << ArgumentText("d\xE0.bin");
        QTest::newRow("two file names") << QStringList{"a.bin", "b.bin"} << kNone;
        QTest::newRow("a file name with a play's option")
            << QStringList{"a.bin", "--no-busy"} << kNone;
        QTest::newRow("a file name after --simulate")
            << QStringList{"--simulate", "a.bin"} << kNone;
        QTest::newRow("an empty name") << QStringList{""} << kNone;
        QTest::newRow("a dash alone") << QStringList{"-"} << kNone;
        QTest::newRow("two dashes alone") << QStringList{"--"} << kNone;
        QTest::newRow("a file name after two dashes") << QStringList{"--", "a.bin"} << kNone;
        QTest::newRow("an unknown option") << QStringList{"--plays"} << kNone;
    }
    void commandLineChoosesTheMode() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, file);
        std::vector<QByteArray> texts{"velmara"};
        for (const QString& argument : arguments) texts.push_back(ArgumentBytes(argument));
        std::vector<const char*> argv;
        for (const QByteArray& text : texts) argv.push_back(text.constData());
        const std::optional<WindowCommand> window =
            WindowCommandLine(int(argv.size()), argv.data());
        QCOMPARE(window ? window->file : kNone, file);
    }

    // A number outside what an option takes, however far, is refused with
    // the range that it does take: the largest number too.
    void numberOutOfRangeNamesTheRange_data() {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("error");
        const QString step = QStringLiteral("--step takes a whole number from 1 to 10000000");
        const QString cycle = QStringLiteral("--bytes-per-cycle takes a whole number from 1 to 99");
        const QString count = QStringLiteral(" takes a whole number from 1 to 184465596081134");
        const QString seconds =
            QStringLiteral("--seconds takes a number of seconds above 0, up to 2147483");
        for (const QString& value : {QStringLiteral("0"), QStringLiteral("9223372036854775808"),
                                     QStringLiteral("18446744073709551616")}) {
            QTest::addRow("--step %s", qPrintable(value)) << "--step" << value << step;
            QTest::addRow("--bytes-per-cycle %s", qPrintable(value))
                << "--bytes-per-cycle" << value << cycle;
            QTest::addRow("--bytes %s", qPrintable(value))
                << "--bytes" << value << "--bytes" + count;
            QTest::addRow("--cycles %s", qPrintable(value))
                << "--cycles" << value << "--cycles" + count;
            QTest::addRow("--seconds %s", qPrintable(value)) << "--seconds" << value << seconds;
        }
        QTest::newRow("--bytes one above the largest") << "--bytes"
                                                       << "184465596081135"
                                                       << "--bytes" + count;
        QTest::newRow("--step one above the largest") << "--step"
                                                      << "10000001" << step;
    }
    void numberOutOfRangeNamesTheRange() {
        QFETCH(QString, option);
        QFETCH(QString, value);
        QFETCH(QString, error);
        const HeadlessCommand command =
            ParseHeadlessCommand({"velmara", "--play", "a.bin", option, value});
        QCOMPARE(command.kind, HeadlessCommand::Kind::BadOptions);
        QCOMPARE(command.error, error);
    }

    // The record's step is one a dump can state, in nanoseconds, and only
    // for a record.
    void recordStepIsAPowerOfTen_data() {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<qint64>("step");
        QTest::addColumn<QString>("error");
        const QStringList record{"--record", "a.vcd", "--record-step"};
        const QString refused =
            QStringLiteral("--record-step takes 1, 10, 100 and so on up to 100000000000");
        QTest::newRow("none") << QStringList{"--record", "a.vcd"} << qint64(kCoarsestDumpStep)
                              << QString();
        for (const char* step : {"1", "1000", "100000000000"})
            QTest::addRow("%s", step)
                << record + QStringList{step} << QString(step).toLongLong() << QString();
        for (const char* step : {"0", "300", "-10", "1000000000000", "1e3", "us"})
            QTest::addRow("%s", step) << record + QStringList{step} << qint64(0) << refused;
        QTest::newRow("without a record") << QStringList{"--record-step", "1"} << qint64(0)
                                          << QStringLiteral("--record-step only with --record");
    }
    void recordStepIsAPowerOfTen() {
        QFETCH(QStringList, options);
        QFETCH(qint64, step);
        QFETCH(QString, error);
        const HeadlessCommand command =
            ParseHeadlessCommand(QStringList{"velmara", "--play", "a.bin"} + options);
        QCOMPARE(command.error, error);
        if (error.isEmpty()) QCOMPARE(qint64(command.play.recordStepNs), step);
    }

    // The largest of each is taken.
    void largestNumberIsTaken_data() {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("value");
        QTest::newRow("--step") << "--step"
                                << "10000000";
        QTest::newRow("--bytes-per-cycle") << "--bytes-per-cycle"
                                           << "99";
        QTest::newRow("--bytes") << "--bytes"
                                 << "184465596081134";
        QTest::newRow("--cycles") << "--cycles"
                                  << "184465596081134";
        QTest::newRow("--seconds") << "--seconds"
                                   << "2147483";
    }
    void largestNumberIsTaken() {
        QFETCH(QString, option);
        QFETCH(QString, value);
        const HeadlessCommand command =
            ParseHeadlessCommand({"velmara", "--play", "a.bin", option, value});
        QCOMPARE(command.kind, HeadlessCommand::Kind::Play);
    }

    // How a capture becomes bytes: for --import, and for --play of a
    // capture, never of a byte file.
    void captureOptionsAreChecked_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("error");
        const QStringList import{"--import", "in.vcd", "--to", "out.bin"};
        QTest::newRow("an import") << import << QString();
        QTest::newRow("a falling clock")
            << import + QStringList{"--clock", "STROBE:falling", "--channels", "a,b"} << QString();
        QTest::newRow("a table's import at an interval")
            << QStringList{"--import",      "in.CSV", "--to",         "o", "--interval", "0.5",
                           "--sample-rate", "1e6",    "--unknown-as", "1"}
            << QString();
        QTest::newRow("a session's import at its rate given")
            << QStringList{"--import", "in.sr", "--to", "o", "--sample-rate", "2e6"} << QString();
        QTest::newRow("a play of a capture")
            << QStringList{"--play", "in.vcd", "--clock", "clk", "--step", "3"} << QString();
        QTest::newRow("a byte file with a clock")
            << QStringList{"--play", "in.bin", "--clock", "clk"}
            << "a capture's options only with --import, or --play of a .vcd, .sr or .csv file";
        QTest::newRow("no --to") << QStringList{"--import", "in.vcd"} << "--import needs --to FILE";
        QTest::newRow("--to without --import")
            << QStringList{"--play", "in.vcd", "--to", "o"} << "--to only with --import";
        QTest::newRow("an import with a play's option")
            << import + QStringList{"--simulate"} << "--import takes no option of a play";
        QTest::newRow("an import of a byte file")
            << QStringList{"--import", "in.bin", "--to", "o"}
            << "--import takes a .vcd, .sr or .csv file, not in.bin";
        QTest::newRow("a play and an import")
            << QStringList{"--play", "a.bin"} + import
            << "either --play FILE, --serve, --import FILE or --calibrate";
        QTest::newRow("clock and interval")
            << import + QStringList{"--clock", "c", "--interval", "1"}
            << "--clock or --interval, not both";
        QTest::newRow("a clock without a name")
            << import + QStringList{"--clock", ":rising"} << "--clock takes a channel's name";
        QTest::newRow("nine channels")
            << import + QStringList{"--channels", "a,b,c,d,e,f,g,h,i"}
            << "--channels takes one to eight names, separated by commas";
        QTest::newRow("an empty channel name")
            << import + QStringList{"--channels", "a,,b"}
            << "--channels takes one to eight names, separated by commas";
        QTest::newRow("an interval of 0") << import + QStringList{"--interval", "0"}
                                          << "--interval takes a number of microseconds above 0";
        QTest::newRow("x as 2") << import + QStringList{"--unknown-as", "2"}
                                << "--unknown-as takes 0 or 1";
        QTest::newRow("a rate of none") << import + QStringList{"--sample-rate", "-5"}
                                        << "--sample-rate takes a number of hertz above 0";
        QTest::newRow("ports with a capture's option")
            << QStringList{"--ports", "--clock", "c"} << "--ports takes no other option";
    }
    void captureOptionsAreChecked() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, error);
        const HeadlessCommand command = ParseHeadlessCommand(QStringList{"velmara"} + arguments);
        QCOMPARE(command.error, error);
    }

    void captureOptionsAreTaken() {
        HeadlessCommand command =
            ParseHeadlessCommand({"velmara", "--import", "in.vcd", "--to", "out.bin", "--clock",
                                  "STROBE:falling", "--channels", "a,b", "--unknown-as", "1"});
        QCOMPARE(command.kind, HeadlessCommand::Kind::Import);
        QCOMPARE(command.import.file, QByteArray("in.vcd"));
        QCOMPARE(command.import.to, QByteArray("out.bin"));
        const CaptureOptions& capture = command.import.capture;
        QCOMPARE(capture.clock, "STROBE");
        QVERIFY(capture.falling);
        QCOMPARE(capture.channels, QStringList({"a", "b"}));
        QVERIFY(capture.unknownHigh);
        command = ParseHeadlessCommand(
            {"velmara", "--play", "in.csv", "--interval", "2.5", "--sample-rate", "200000"});
        QCOMPARE(command.kind, HeadlessCommand::Kind::Play);
        QCOMPARE(command.play.capture.intervalUs, 2.5);
        QCOMPARE(command.play.capture.sampleRateHz, 200000.0);
        QVERIFY(command.play.capture.clock.isEmpty());
    }

    // A server takes the options of a port and of its record, and a file of
    // its own, but nothing that would play by itself.
    void serveOptions_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QByteArray>("file");
        QTest::newRow("alone") << QStringList{"--serve"} << QString() << QByteArray();
        QTest::newRow("the simulated device")
            << QStringList{"--serve", "--simulate", "--port", "378"} << QString() << QByteArray();
        QTest::newRow("a file") << QStringList{"--serve", "a.bin", "--step", "5"} << QString()
                                << QByteArray("a.bin");
        QTest::newRow("a file first")
            << QStringList{"a.bin", "--serve"} << QString() << QByteArray("a.bin");
        QTest::newRow("a record") << QStringList{"--serve", "--record", "r.vcd"} << QString()
                                  << QByteArray();
        QTest::newRow("two files") << QStringList{"--serve", "a.bin", "b.bin"}
                                   << "unexpected argument b.bin" << QByteArray();
        QTest::newRow("a limit") << QStringList{"--serve", "--cycles", "2"}
                                 << "--serve takes no --cycles" << QByteArray();
        QTest::newRow("seconds") << QStringList{"--serve", "--seconds", "1"}
                                 << "--serve takes no --seconds" << QByteArray();
        QTest::newRow("a direction") << QStringList{"--serve", "--backward"}
                                     << "--serve takes no --backward" << QByteArray();
        QTest::newRow("a bad port") << QStringList{"--serve", "--port", "zz"}
                                    << "--port takes a hexadecimal address or a port's name, "
                                       "parportN, not zz"
                                    << QByteArray();
        QTest::newRow("and a play")
            << QStringList{"--serve", "--play", "a.bin"}
            << "either --play FILE, --serve, --import FILE or --calibrate" << QByteArray();
        QTest::newRow("and the ports")
            << QStringList{"--serve", "--ports"} << "--ports takes no other option" << QByteArray();
        QTest::newRow("a file to a play") << QStringList{"--play", "a.bin", "b.bin"}
                                          << "unexpected argument b.bin" << QByteArray();
    }
    void serveOptions() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, error);
        QFETCH(QByteArray, file);
        const HeadlessCommand command = ParseHeadlessCommand(QStringList{"velmara"} + arguments);
        QCOMPARE(command.error, error);
        if (!error.isEmpty()) return;
        QCOMPARE(command.kind, HeadlessCommand::Kind::Serve);
        QCOMPARE(command.play.file, file);
        QCOMPARE(command.play.simulate, arguments.contains("--simulate"));
    }

    // The help names each stored setting a play takes by its key, so that
    // it can be found in the file, and says that the window's bytes in a
    // cycle are not taken.
    void helpNamesTheStoredSettings() {
        const QString help = HeadlessHelpText();
        using namespace MainFormSettings;
        for (const StoredSetting* setting : {&kPort, &kBusy, &kAck, &kSpeed, &kStep})
            QVERIFY2(help.contains('(' + setting->Key()), qPrintable(setting->Key()));
        QVERIFY(help.contains("[" + QLatin1String(kSection) + "]"));
        QVERIFY(help.contains("but not the window's bytes in a cycle\n(" + kNBytes.Key() + ")"));
    }
};

QTEST_APPLESS_MAIN(TestHeadlessOptions)
#include "tst_headlessoptions.moc"
