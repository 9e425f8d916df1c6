#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

#include "FormFixture.h"
#include "settings/IniFile.h"
#include "settings/InstrumentSettings.h"

// The main window's stored settings as the window takes them and as the play
// from the command line reads them: the same values from the same file,
// design values and bad texts included, and from the file the window writes.
class TestStoredSettings : public QObject, FormFixture {
    Q_OBJECT

    static QVariantList Values(const InstrumentSettings& stored) {
        return {stored.portText, stored.busy, stored.ack, stored.speed, stored.stepUs};
    }
    static QVariantList WindowValues(const TForm1& form) {
        return Values(
            {Child<QLineEdit>(form, "Port")->text(), Child<QCheckBox>(form, "Busy")->isChecked(),
             Child<QCheckBox>(form, "Ack")->isChecked(), Child<QLabel>(form, "Speed")->text(),
             Child<QSpinBox>(form, "Step")->value()});
    }
    InstrumentSettings CommandLineSettings() const {
        return ReadInstrumentSettings(IniFile(SettingsFile()));
    }
    QVariantList CommandLineValues() const { return Values(CommandLineSettings()); }

private slots:
    void windowAndCommandLineReadAlike_data() {
        QTest::addColumn<QByteArray>("entries");
        QTest::newRow("design values") << QByteArray();
        QTest::newRow("stored values") << QByteArray(
            "Ack_Checked=True\nBusy_Checked=False\nStep_Value=7\nNBytes_Value=5\nPort_Text=3BC\n");
        QTest::newRow("check box, any case") << QByteArray("Busy_Checked=tRuE\n");
        QTest::newRow("check box, other text") << QByteArray("Ack_Checked=1\n");
        QTest::newRow("delay, letters") << QByteArray("Step_Value=x\n");
        QTest::newRow("delay, half to even") << QByteArray("Step_Value=12.5\n");
        QTest::newRow("delay, above range") << QByteArray("Step_Value=1e9\n");
        QTest::newRow("port, quoted blanks") << QByteArray("Port_Text=\" 2F8 \"\n");
        QTest::newRow("port, empty") << QByteArray("Port_Text=\n");
    }
    // A calibrated speed throughout: a window that reads the design's
    // calibrates at once and shows another. The second window starts on the
    // file that the first saved as it closed.
    void windowAndCommandLineReadAlike() {
        QFETCH(QByteArray, entries);
        WriteSettings("[TForm1]\nSpeed_Caption=625\n" + entries);
        for (int start = 0; start < 2; ++start) {
            const auto form = MakeFormKeepingSettings();
            QCOMPARE(CommandLineValues(), WindowValues(*form));
        }
        QVERIFY(messages.isEmpty());
    }

    // Not only what the command line plays with: the whole value, the bytes
    // in a cycle included, and what no key stores as a start leaves it.
    void windowHoldsTheValueTheCommandLineReads_data() { windowAndCommandLineReadAlike_data(); }
    void windowHoldsTheValueTheCommandLineReads() {
        QFETCH(QByteArray, entries);
        WriteSettings("[TForm1]\nSpeed_Caption=625\n" + entries);
        for (int start = 0; start < 2; ++start) {
            const auto form = MakeFormKeepingSettings();
            QVERIFY(form->Settings() == CommandLineSettings());
        }
        QVERIFY(messages.isEmpty());
    }
};

QTEST_MAIN(TestStoredSettings)
#include "tst_storedsettings.moc"
