/*
 * Clicks the seven port boxes in the form's three modes and checks the exact port accesses that
 * follow. Mode 0 sets up the ports through a configuration byte at base + 7, mode 1 chooses which
 * ports are written, and mode 2 reads one port back. Each mode remembers its own row of checked
 * boxes, and switching modes moves the boxes to the stored row one by one. The accesses are
 * recorded in a log that takeLog() returns and empties, so a test calls it before a step to see
 * that step alone.
 */
#include <QLineEdit>
#include <QRadioButton>

#include "FormFixture.h"
#include "app/controls/RadioGroup.h"

class TestSevenPort : public QObject, FormFixture {
    Q_OBJECT

    std::unique_ptr<TForm1> form;

    // Ports 0 to 6 belong to CheckBox10 to CheckBox16.
    QCheckBox* PortBox(int port) {
        return Child<QCheckBox>(*form, QStringLiteral("CheckBox%1").arg(port + 10).toUtf8());
    }
    // A click toggles its box, so naming a port a second time clears it again.
    void ClickPorts(const QList<int>& ports) {
        for (int port : ports) PortBox(port)->click();
    }
    void SelectMode(int mode) { SelectPortMode(*form, mode); }
    void SetBase(const char* text) {
        Child<QLineEdit>(*form, "Port")->setText(text);
        // Drops what has been logged so far, including the writes made while the form started.
        port.takeLog();
    }
    QList<int> CheckedPorts() {
        QList<int> ports;
        for (int k = 0; k < 7; ++k)
            if (PortBox(k)->isChecked()) ports << k;
        return ports;
    }
    // The configuration bytes written to base + 7, and nothing else.
    QList<int> ConfigurationWrites(uint16_t base = 0x300) {
        QList<int> bytes;
        for (const PortAccess& access : port.takeLog()) {
            // The sum is cut to 16 bits, as port addresses wrap. QCOMPARE cannot be used here,
            // since it returns without a value on failure; qFatal ends the whole test program
            // instead.
            if (access.kind != Kind::Out || access.address != uint16_t(base + 7))
                qFatal("unexpected port access");
            bytes << access.value;
        }
        return bytes;
    }

private slots:
    // One test object serves all the slots, so messages from an earlier test are dropped before
    // the new form is made.
    void init() {
        messages.clear();
        form = MakeForm();
        SetBase("300");
    }
    void cleanup() { form.reset(); }

    void setupModeWritesOneByteEachClick_data() {
        QTest::addColumn<QList<int>>("clicks");
        QTest::addColumn<QList<int>>("written");
        // Port k is bit 7 - k: port 0 gives 0x80 and port 6 adds 0x02, which makes 0x82. Bit 0
        // belongs to no port, so seven checked boxes give 0xFE.
        QTest::newRow("ports 0 and 6") << QList<int>{0, 6} << QList<int>{0x80, 0x82};
        QTest::newRow("all on, all off") << QList<int>{0, 1, 2, 3, 4, 5, 6, 0, 1, 2, 3, 4, 5, 6}
                                         << QList<int>{0x80, 0xC0, 0xE0, 0xF0, 0xF8, 0xFC, 0xFE,
                                                       0x7E, 0x3E, 0x1E, 0x0E, 0x06, 0x02, 0x00};
    }
    void setupModeWritesOneByteEachClick() {
        QFETCH(QList<int>, clicks);
        QFETCH(QList<int>, written);
        ClickPorts(clicks);
        QCOMPARE(ConfigurationWrites(), written);
    }

    void seventPortModeOffTouchesNoPort() {
        // The box is checked after start-up, so this click turns seven-port mode off. The rows of
        // boxes still follow the mode, but no access may result.
        Child<QCheckBox>(*form, "Port7Mode")->click();
        ClickPorts({1, 4});
        SelectMode(1);
        ClickPorts({4});
        SelectMode(2);
        ClickPorts({2, 3});
        QCOMPARE(CheckedPorts(), (QList<int>{2, 3}));
        SelectMode(0);
        QVERIFY(port.takeLog().empty());
        QCOMPARE(CheckedPorts(), (QList<int>{1, 4}));
    }

    void firstWriteVisitCopiesTheOutputs() {
        ClickPorts({1, 4});
        port.takeLog();
        SelectMode(1);
        QCOMPARE(CheckedPorts(), (QList<int>{1, 4}));
        QVERIFY(port.takeLog().empty());

        ClickPorts({4});
        QVERIFY(port.takeLog().empty());
        Click(*form, "StopBtn");
        QList<int> targets;
        for (const PortAccess& access : port.takeLog()) targets << access.address;
        // Stop makes seven writes, one for each box. Only box 1 is still checked, so the second
        // write goes to 0x300 + 1; the write for an unchecked box goes to the base itself.
        QCOMPARE(targets, (QList<int>{0x300, 0x301, 0x300, 0x300, 0x300, 0x300, 0x300}));

        // Back in setup mode only box 4 changes.
        SelectMode(0);
        // The setup row still holds ports 1 and 4 while the write row held only 1. Checking box 4
        // again causes the single write of 0x40 + 0x08 = 0x48.
        QCOMPARE(ConfigurationWrites(), QList<int>{0x48});
        QCOMPARE(CheckedPorts(), (QList<int>{1, 4}));
    }

    void equalRowsSwitchWithoutWrites() {
        ClickPorts({2});
        port.takeLog();
        SelectMode(1);
        SelectMode(0);
        SelectMode(1);
        // Both rows hold port 2, so no box changes state on a switch, and it is a box changing in
        // setup mode that causes a write.
        QVERIFY(port.takeLog().empty());
    }

    void laterOutputsDoNotReachAFilledWriteRow() {
        ClickPorts({1});
        SelectMode(1);
        SelectMode(0);
        ClickPorts({5});
        SelectMode(1);
        // The write row was filled with port 1 on its first visit; port 5, checked later in setup
        // mode, is not copied into it.
        QCOMPARE(CheckedPorts(), QList<int>{1});
    }

    void readModeToSetupCascade() {
        ClickPorts({1, 4});
        SelectMode(2);
        QVERIFY(CheckedPorts().isEmpty());
        ClickPorts({3});
        port.takeLog();
        SelectMode(0);
        // The boxes go from row {3} to row {1, 4} in rising order, with a write for each change:
        // box 1 on gives 0x40 + 0x10 = 0x50, box 3 off gives 0x40, box 4 on gives 0x48.
        QCOMPARE(ConfigurationWrites(), (QList<int>{0x50, 0x40, 0x48}));
    }

    void enteringReadModeClearsWithoutAccess() {
        ClickPorts({0, 2});
        port.takeLog();
        SelectMode(2);
        QVERIFY(CheckedPorts().isEmpty());
        QVERIFY(port.takeLog().empty());
    }

    void readBack() {
        SelectMode(2);
        ClickPorts({5});
        port.setInput(0x302, 0xA5);
        port.takeLog();
        ClickPorts({2});
        // Checking box 2 clears box 5, so one port at most is selected for reading, and that
        // clearing causes no access of its own.
        QCOMPARE(CheckedPorts(), QList<int>{2});
        QCOMPARE(port.takeLog(), std::vector<PortAccess>{In(0x302, 0xA5)});
        QCOMPARE(DataBitsValue(*form), 0xA5);
        QVERIFY(Items(*form).isEmpty());
        QCOMPARE(messages, QStringList{});

        // Clearing the box read does nothing; checking it again reads again.
        ClickPorts({2});
        QVERIFY(port.takeLog().empty());
        ClickPorts({2});
        QCOMPARE(port.takeLog().size(), 1u);
    }

    void readBackLeavesTheSequence() {
        AddBytes(*form, {0x11, 0x22});
        SelectMode(2);
        port.setInput(0x301, 0xF0);
        ClickPorts({1});
        QCOMPARE(DataBitsValue(*form), 0xF0);
        QCOMPARE(Bytes(*form), (QList<int>{0x11, 0x22}));
        DataBit(*form, 0)->click();  // in read mode the boxes store nothing
        QCOMPARE(Bytes(*form), (QList<int>{0x11, 0x22}));
        QVERIFY(messages.isEmpty());
    }

    void readModeWithoutSevenPortMode() {
        Child<QCheckBox>(*form, "Port7Mode")->click();
        SelectMode(2);
        ClickPorts({1, 2});
        // With seven-port mode off, the boxes do not exclude each other in read mode and checking
        // them reads nothing.
        QCOMPARE(CheckedPorts(), (QList<int>{1, 2}));
        QVERIFY(port.takeLog().empty());
    }

    void addresses_data() {
        QTest::addColumn<QString>("base");
        QTest::addColumn<int>("configuration");
        QTest::addColumn<int>("port3");
        QTest::newRow("printer base") << "378" << 0x37F << 0x37B;
        // Addresses wrap at 16 bits: 0xFFFE + 7 = 0x10005 becomes 0x0005, and 0xFFFE + 3 becomes
        // 0x0001.
        QTest::newRow("wraps") << "FFFE" << 0x0005 << 0x0001;
    }
    void addresses() {
        QFETCH(QString, base);
        QFETCH(int, configuration);
        QFETCH(int, port3);
        SetBase(base.toUtf8());
        ClickPorts({3});
        QCOMPARE(port.takeLog(), std::vector<PortAccess>{Out(uint16_t(configuration), 0x10)});
        SelectMode(2);
        ClickPorts({3});
        const auto log = port.takeLog();
        QCOMPARE(log.size(), 1u);
        QCOMPARE(int(log[0].address), port3);
    }

    void refusedConfigurationWriteEndsTheCascadeOnce() {
        ClickPorts({1, 4});
        SelectMode(2);
        port.setRefused(true);
        SelectMode(0);
        QCOMPARE(messages, QStringList{"No access to I/O port 307h: Operation not permitted"});
        // Box 1 is checked first and its write to 0x300 + 7 is refused. The switch stops there, so
        // box 4 stays clear and a second message does not follow.
        QCOMPARE(CheckedPorts(), QList<int>{1});
        // init() does not lift the refusal, and the port outlives the form, so it has to end here
        // for the tests that follow.
        port.setRefused(false);
    }
};

QTEST_MAIN(TestSevenPort)
#include "tst_sevenport.moc"
