/*
 * Pins down how stored text turns into typed settings values and back. The first tests feed texts
 * straight to the conversion functions, covering rounding, clamping, hexadecimal, defaults and
 * rejection. The later ones go through InstrumentSettings: an INI text held in memory is parsed,
 * read into the value, and written back key by key. Each test builds its own input and shares no
 * state with the others, so they can run in any order.
 */
#include <QTest>
#include <algorithm>

#include "settings/IniFile.h"
#include "settings/InstrumentSettings.h"
#include "settings/MainFormSettings.h"
#include "settings/SettingsValues.h"

using FourInts = std::array<int, 4>;

// Qt Test pairs a slot with the one of the same name ending in _data and runs it once for each
// row. The type named in QFETCH must be exactly the one given to addColumn, which is why rows
// spell out their optional types.
class TestSettingsValues : public QObject {
    Q_OBJECT

private slots:
    void boolText_data() {
        QTest::addColumn<bool>("checked");
        QTest::addColumn<QString>("text");
        QTest::newRow("checked") << true << "True";
        QTest::newRow("cleared") << false << "False";
    }
    // Checks both directions, so the text written for a state must read back as that same state.
    void boolText() {
        QFETCH(bool, checked);
        QFETCH(QString, text);
        QCOMPARE(BoolText(checked), text);
        QCOMPARE(BoolFromText(text), std::optional<bool>(checked));
    }

    void boolFromText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::optional<bool>>("value");
        QTest::newRow("lower case true") << "true" << std::optional<bool>(true);
        QTest::newRow("lower case false") << "false" << std::optional<bool>(false);
        QTest::newRow("upper case") << "TRUE" << std::optional<bool>(true);
        QTest::newRow("mixed case") << "fAlSe" << std::optional<bool>(false);
        QTest::newRow("empty") << "" << std::optional<bool>();
        QTest::newRow("digit") << "1" << std::optional<bool>();
        QTest::newRow("yes") << "Yes" << std::optional<bool>();
        QTest::newRow("prefix") << "Tru" << std::optional<bool>();
        QTest::newRow("longer") << "Truee" << std::optional<bool>();
        // Unicode case folding turns the long s into a plain s, so a comparison based on it would
        // accept this word. Only the ASCII letters may match regardless of case.
        QTest::newRow("long s") << "Falſe" << std::optional<bool>();
    }
    void boolFromText() {
        QFETCH(QString, text);
        QFETCH(std::optional<bool>, value);
        QCOMPARE(BoolFromText(text), value);
    }

    // Three outcomes are kept apart: a number in range is rounded, a number outside it is clamped
    // to the nearer bound, and text that is no number gives an empty optional, leaving the choice
    // of a default to the caller.
    void stepFromText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("minimum");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<std::optional<int>>("value");
        const int top = 10000000;
        QTest::newRow("whole") << "1000" << 1 << top << std::optional(1000);
        QTest::newRow("rounded up") << "12.7" << 1 << top << std::optional(13);
        QTest::newRow("rounded down") << "12.3" << 1 << top << std::optional(12);
        // A tie goes to the even neighbour: 12.5 gives 12 while 13.5 in the next row gives 14.
        // Rounding halves upwards would give 13 here.
        QTest::newRow("half to even down") << "12.5" << 1 << top << std::optional(12);
        QTest::newRow("half to even up") << "13.5" << 1 << top << std::optional(14);
        QTest::newRow("exponent") << "1e3" << 1 << top << std::optional(1000);
        QTest::newRow("exponent with fraction") << "1.5E2" << 1 << top << std::optional(150);
        QTest::newRow("plus sign") << "+7" << 1 << top << std::optional(7);
        QTest::newRow("point last") << "5." << 1 << top << std::optional(5);
        QTest::newRow("zero") << "0" << 1 << top << std::optional(1);
        QTest::newRow("half rounds to zero") << "0.5" << 1 << top << std::optional(1);
        QTest::newRow("negative") << "-5" << 1 << top << std::optional(1);
        QTest::newRow("above range") << "99999999" << 1 << top << std::optional(top);
        // The value does not fit an int, and converting such a double to int is undefined in C++,
        // so the bounds have to be applied before the conversion.
        QTest::newRow("far above int") << "1e12" << 1 << top << std::optional(top);
        QTest::newRow("far below int") << "-1e12" << 1 << top << std::optional(1);
        // The one row with other bounds; it shows that the limits come from the arguments: 250.4
        // ends at 99.
        QTest::newRow("other range") << "250.4" << 10 << 99 << std::optional(99);
        QTest::newRow("letter") << "x" << 1 << top << std::optional<int>();
        QTest::newRow("empty") << "" << 1 << top << std::optional<int>();
        QTest::newRow("comma as point") << "12,7" << 1 << top << std::optional<int>();
        QTest::newRow("group separator") << "1,000" << 1 << top << std::optional<int>();
        QTest::newRow("text after number") << "12.7us" << 1 << top << std::optional<int>();
        QTest::newRow("hex") << "0x10" << 1 << top << std::optional<int>();
        QTest::newRow("infinity") << "inf" << 1 << top << std::optional<int>();
        QTest::newRow("not a number") << "nan" << 1 << top << std::optional<int>();
        // Too large even for a double, so it counts as unreadable and is not clamped to the
        // maximum as 1e12 is.
        QTest::newRow("overflow") << "1e400" << 1 << top << std::optional<int>();
    }
    void stepFromText() {
        QFETCH(QString, text);
        QFETCH(int, minimum);
        QFETCH(int, maximum);
        QFETCH(std::optional<int>, value);
        QCOMPARE(StepFromText(text, minimum, maximum), value);
    }

    // The result is a plain int, so unreadable text cannot be told from a stored 1. Unlike the
    // step, a fraction is not rounded but counts as unreadable: 7.5 gives 1.
    void nbytesFromText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value");
        QTest::newRow("in range") << "5" << 5;
        QTest::newRow("lowest") << "1" << 1;
        QTest::newRow("highest") << "99" << 99;
        QTest::newRow("above range") << "250" << 99;
        QTest::newRow("zero") << "0" << 1;
        QTest::newRow("negative") << "-3" << 1;
        QTest::newRow("letters") << "abc" << 1;
        QTest::newRow("empty") << "" << 1;
        QTest::newRow("fraction") << "7.5" << 1;
        // One more than the largest 32-bit int. It gives 1 as unreadable text does, whereas 250 is
        // read and clamped to 99.
        QTest::newRow("beyond 32 bits") << "2147483648" << 1;
        QTest::newRow("hex") << "$10" << 16;
    }
    void nbytesFromText() {
        QFETCH(QString, text);
        QFETCH(int, value);
        QCOMPARE(NBytesFromText(text, 1, 99), value);
    }

    // A count below one is refused just as letters are, so a caller that gets a number has at
    // least 1.
    void historyCountFromText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::optional<int>>("count");
        QTest::newRow("two") << "2" << std::optional(2);
        QTest::newRow("one") << "1" << std::optional(1);
        QTest::newRow("hex") << "$A" << std::optional(10);
        QTest::newRow("zero") << "0" << std::optional<int>();
        QTest::newRow("negative") << "-1" << std::optional<int>();
        QTest::newRow("letters") << "two" << std::optional<int>();
        QTest::newRow("empty") << "" << std::optional<int>();
        QTest::newRow("fraction") << "2.0" << std::optional<int>();
    }
    void historyCountFromText() {
        QFETCH(QString, text);
        QFETCH(std::optional<int>, count);
        QCOMPARE(HistoryCountFromText(text), count);
    }

    void readFourInts_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<FourInts>("values");
        QTest::newRow("commas") << "1,2,3,4" << FourInts{1, 2, 3, 4};
        QTest::newRow("blanks") << "1 2 3 4" << FourInts{1, 2, 3, 4};
        QTest::newRow("commas and blanks") << " 1, 2 ,3,  4 " << FourInts{1, 2, 3, 4};
        // Empty words take up no position: the words are 1, 2 and 3, and the fourth value keeps
        // its default 40.
        QTest::newRow("empty words skipped") << "1,,2 ,3" << FourInts{1, 2, 3, 40};
        QTest::newRow("negative") << "-8,-8,1032,776" << FourInts{-8, -8, 1032, 776};
        QTest::newRow("empty") << "" << FourInts{10, 20, 30, 40};
        QTest::newRow("two numbers") << "1,2" << FourInts{1, 2, 30, 40};
        // An unreadable word does take up its position, so only the second value falls back to 20
        // and the 3 and 4 stay in place.
        QTest::newRow("unreadable second") << "1,x,3,4" << FourInts{1, 20, 3, 4};
        QTest::newRow("fraction") << "1,2.5,3,4" << FourInts{1, 20, 3, 4};
        QTest::newRow("fifth ignored") << "1,2,3,4,5" << FourInts{1, 2, 3, 4};
        // The semicolon does not separate, so the whole text is a single unreadable word and all
        // four defaults remain.
        QTest::newRow("other separator") << "1;2;3;4" << FourInts{10, 20, 30, 40};
    }
    void readFourInts() {
        QFETCH(QString, text);
        // The alias is needed here: the comma in std::array<int, 4> would split the macro's
        // arguments.
        QFETCH(FourInts, values);
        // The defaults differ from every number in the rows, so a value that fell back is
        // recognisable by its position.
        QCOMPARE(ReadFourInts(text, {10, 20, 30, 40}), values);
    }

    void fourIntsText_data() {
        QTest::addColumn<FourInts>("values");
        QTest::addColumn<QString>("text");
        QTest::newRow("positive") << FourInts{1, 2, 3, 4} << "1,2,3,4";
        QTest::newRow("negative") << FourInts{-8, -8, 1032, 776} << "-8,-8,1032,776";
    }
    void fourIntsText() {
        QFETCH(FourInts, values);
        QFETCH(QString, text);
        QCOMPARE(FourIntsText(values), text);
        // The defaults are zeros here and no row holds a zero, so a number lost on the way back
        // would show.
        QCOMPARE(ReadFourInts(text, {}), values);
    }

    // The instrument's value as each of its keys reads and writes it: the
    // text written back is the one the value reads as, and a start without
    // a file writes the window's design texts.
    void instrumentSettingsThroughTheirKeys_data() {
        QTest::addColumn<QByteArray>("entry");
        QTest::addColumn<QByteArray>("control");
        QTest::addColumn<QString>("written");
        auto row = [](const char* name, const char* entry, const char* control,
                      const char* written) {
            QTest::newRow(name) << QByteArray(entry) << QByteArray(control)
                                << QString::fromLatin1(written);
        };
        row("design: Ack", "", "Ack", "False");
        row("design: Busy", "", "Busy", "False");
        row("design: speed", "", "Speed", "1000");
        row("design: delay", "", "Step", "1000");
        row("design: cycle", "", "NBytes", "1");
        row("design: port", "", "Port", "378");
        row("check box, any case", "Busy_Checked=tRuE", "Busy", "True");
        row("check box, other text", "Ack_Checked=1", "Ack", "False");
        // The speed is kept as text and comes back unchanged, while the delay below is held as a
        // number: 12.5 is written back as 12.
        row("speed as stored", "Speed_Caption=$3E8", "Speed", "$3E8");
        row("delay, half to even", "Step_Value=12.5", "Step", "12");
        row("delay, letters", "Step_Value=x", "Step", "1000");
        row("cycle, too large", "NBytes_Value=250", "NBytes", "99");
        row("cycle, letters", "NBytes_Value=abc", "NBytes", "1");
        // The quotes protect the blanks at both ends from trimming and are not part of the value.
        row("port, quoted", "Port_Text=\" 2F8 \"", "Port", " 2F8 ");
    }
    void instrumentSettingsThroughTheirKeys() {
        QFETCH(QByteArray, entry);
        QFETCH(QByteArray, control);
        QFETCH(QString, written);
        // An empty entry leaves the section without keys, which is how the design rows get their
        // defaults.
        const IniFile file =
            IniFile::FromContents(QStringLiteral("velmara.ini"), "[TForm1]\n" + entry + "\n");
        const auto setting = std::find_if(
            MainFormSettings::kAll.begin(), MainFormSettings::kAll.end(),
            [&](const StoredSetting& candidate) { return control == candidate.control; });
        // QVERIFY leaves the function on failure, so a misspelt control name never reaches the
        // dereference of the end iterator below.
        QVERIFY(setting != MainFormSettings::kAll.end());
        QCOMPARE(StoredTextOf(ReadInstrumentSettings(file), *setting), std::optional(written));
    }

    // The keys of the window's own, which its controls keep.
    void otherKeysAreNotTheValues() {
        InstrumentSettings settings;
        for (const StoredSetting& setting :
             {MainFormSettings::kTimerBox, MainFormSettings::kFileName}) {
            // Both directions must refuse these keys. False is a readable check box text, so the
            // refusal comes from the key and not from the text.
            QVERIFY(!StoredTextOf(settings, setting));
            QVERIFY(!TakeStoredText(settings, setting, QStringLiteral("False")));
        }
        // Compared after both attempts, to show that a refused text changed nothing in the value.
        QVERIFY(settings == InstrumentSettings());
    }
};

// Runs without an application object, as nothing here needs an event loop or a window.
QTEST_APPLESS_MAIN(TestSettingsValues)
#include "tst_settingsvalues.moc"
