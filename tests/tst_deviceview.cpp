#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>

#include "FormFixture.h"
#include "app/DeviceForm.h"
#include "app/controls/Led.h"
#include "app/controls/RadioGroup.h"
#include "app/controls/StatusBar.h"

namespace {

// A device that answers as raw port I/O would: not the simulated one.
class RawRoutedDevice : public SimulatedPortIo {
public:
    PortRoute RouteOf(uint16_t) const override { return {PortRoute::Kind::Raw, {}, {}}; }
};

QLabel* RoutePanel(TForm1& form) {
    auto* bar = FindControl<TStatusBar>(form, QStringLiteral("StatusBar1"));
    return bar->findChildren<QLabel*>(Qt::FindDirectChildrenOnly).back();
}

void ClickStatusPanel(TForm1& form) {
    QTest::mouseClick(RoutePanel(form), Qt::LeftButton);
}

// The panel's tooltip tells of the click where the click opens the view.
bool TellsTheClick(TForm1& form) {
    return RoutePanel(form)->toolTip().contains(QStringLiteral("Щелчок — окно «Устройство»"));
}

TDeviceForm* DeviceView(TForm1& form) {
    return form.findChild<TDeviceForm*>(QStringLiteral("DeviceForm"));
}

bool ViewOpen(TForm1& form) {
    return DeviceView(form) && DeviceView(form)->isVisible();
}

}  // namespace

// The device view on the simulated port, driven through the main window and
// its own controls as a user would.
class TestDeviceView : public QObject, FormFixture {
    Q_OBJECT

    std::unique_ptr<TForm1> form;

    void SetPort(const char* text) { Child<QLineEdit>(*form, "Port")->setText(text); }
    TDeviceForm* OpenView() {
        ClickStatusPanel(*form);
        TDeviceForm* view = DeviceView(*form);
        if (!view || !view->isVisible()) qFatal("the device view did not open");
        return view;
    }
    template <class Control>
    Control* InView(const QString& name) {
        return FindControl<Control>(*DeviceView(*form), name);
    }
    // The lamps of a row, bit 7 first, as "01011010".
    QString Lamps(const QString& row) {
        QString lamps;
        for (int bit = 7; bit >= 0; --bit)
            lamps +=
                InView<TLed>(QStringLiteral("%1Led%2").arg(row).arg(bit))->IsLit() ? u'1' : u'0';
        return lamps;
    }

private slots:
    void init() {
        // The device outlives the windows: its inputs go back to a ready
        // printer and no input on the bank.
        port.setInput(0x379, 0x80);
        for (uint16_t address = 0x300; address < 0x320; ++address)
            port.setInput(address, std::nullopt);
        form = MakeForm();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        port.takeLog();
    }
    void cleanup() {
        form.reset();
        QVERIFY(messages.isEmpty());
    }

    void opensFromTheStatusPanel_data() {
        QTest::addColumn<QString>("portText");
        QTest::addColumn<bool>("opens");
        QTest::newRow("printer port") << "378" << true;
        QTest::newRow("seven-port bank") << "300" << true;
        QTest::newRow("no address") << "37G" << false;
    }
    void opensFromTheStatusPanel() {
        QFETCH(QString, portText);
        QFETCH(bool, opens);
        Child<QLineEdit>(*form, "Port")->setText(portText);
        QCOMPARE(TellsTheClick(*form), opens);
        ClickStatusPanel(*form);
        QCOMPARE(ViewOpen(*form), opens);
        if (opens) QCOMPARE(DeviceView(*form)->windowTitle(), QStringLiteral("Устройство"));
        QVERIFY(port.takeLog().empty());
    }

    // Where the address reaches hardware the view shows what the port got;
    // the switches and inputs that set what a read gives are the simulated
    // device's own.
    void opensWithoutSwitchesWhereTheAddressReachesHardware() {
        RawRoutedDevice raw;
        const std::unique_ptr<TForm1> rawForm = MakeFormOn(raw, SettingsFile());
        rawForm->show();
        QVERIFY(TellsTheClick(*rawForm));
        ClickStatusPanel(*rawForm);
        QVERIFY(ViewOpen(*rawForm));
        QVERIFY(!FindControl<QWidget>(*DeviceView(*rawForm), "StatusBUSY")->isVisible());
        QVERIFY(FindControl<QWidget>(*DeviceView(*rawForm), "StatusLedBUSY")->isVisible());
        Child<QLineEdit>(*rawForm, "Port")->setText("300");
        QVERIFY(!FindControl<QWidget>(*DeviceView(*rawForm), "Input3")->isVisible());
    }

    // A board's printer lines: the Busy and Ack tests of the byte writer see
    // the switches, so a byte waits for a ready printer.
    void statusSwitchesHoldBytesBack_data() {
        QTest::addColumn<QString>("test");
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("high");
        QTest::addColumn<bool>("skipped");
        QTest::addColumn<int>("status");
        QTest::newRow("Busy tested, BUSY on") << "Busy"
                                              << "BUSY" << true << true << 0x00;
        QTest::newRow("Busy tested, BUSY off") << "Busy"
                                               << "BUSY" << false << false << 0x80;
        QTest::newRow("Busy not tested, BUSY on") << ""
                                                  << "BUSY" << true << false << 0x00;
        QTest::newRow("Ack tested, ACK on") << "Ack"
                                            << "ACK" << true << true << 0xC0;
        QTest::newRow("Busy tested, PE on") << "Busy"
                                            << "PE" << true << false << 0xA0;
    }
    void statusSwitchesHoldBytesBack() {
        QFETCH(QString, test);
        QFETCH(QString, line);
        QFETCH(bool, high);
        QFETCH(bool, skipped);
        QFETCH(int, status);
        AddBytes(*form, {0x5A});
        if (!test.isEmpty()) Child<QCheckBox>(*form, test.toUtf8())->setChecked(true);
        OpenView();
        auto* lineSwitch = InView<QCheckBox>(QStringLiteral("Status") + line);
        QVERIFY(lineSwitch->isVisible());
        lineSwitch->setChecked(!high);
        lineSwitch->setChecked(high);
        QCOMPARE(InView<QLabel>(QStringLiteral("StatusValue"))->text(),
                 QStringLiteral("%1").arg(status, 2, 16, QChar(u'0')).toUpper() + u'h');
        port.takeLog();
        form->Timer1Timer();
        const uint32_t sent = form->SentCount();
        Click(*form, "NextBtn");
        form->Timer1Timer();
        const std::vector<PortAccess> log = port.takeLog();
        QCOMPARE(log.front(), In(0x379, uint8_t(status)));
        if (skipped) {
            QCOMPARE(log.size(), 1u);
            QCOMPARE(form->SentCount(), sent);
            QCOMPARE(Child<QLabel>(*form, "CurrTrafficLabel")->text(), QStringLiteral("0"));
        } else {
            QCOMPARE(log.size(), 5u);
            QCOMPARE(log[1], Out(0x378, 0x5A));
            QCOMPARE(form->SentCount(), sent + 1);
            QCOMPARE(Child<QLabel>(*form, "CurrTrafficLabel")->text(), QStringLiteral("3"));
        }
    }

    // A port without an address that the simulated device stands for has
    // the same switches, and a byte waits for them as at an address.
    void switchesOfPortWithoutAddress_data() {
        QTest::addColumn<bool>("busy");
        QTest::newRow("BUSY on") << true;
        QTest::newRow("BUSY off") << false;
    }
    void switchesOfPortWithoutAddress() {
        QFETCH(bool, busy);
        SimulatedPortIo device(SimulatedPortIo::Log::Off);
        device.StandFor({{2, 0}});
        const std::unique_ptr<TForm1> named = MakeFormOn(device, SettingsFile());
        named->show();
        AddBytes(*named, {0x5A});
        Child<QCheckBox>(*named, "Busy")->setChecked(true);
        Child<QLineEdit>(*named, "Port")->setText("parport2");
        ClickStatusPanel(*named);
        QVERIFY(ViewOpen(*named));
        auto* busySwitch = FindControl<QCheckBox>(*DeviceView(*named), "StatusBUSY");
        QVERIFY(busySwitch->isVisible());
        busySwitch->setChecked(!busy);
        busySwitch->setChecked(busy);
        const uint32_t sent = named->SentCount();
        Click(*named, "NextBtn");
        QCOMPARE(named->SentCount(), sent + (busy ? 0u : 1u));
        QCOMPARE(device.written(OutputName{2}, 0), busy ? 0x00 : 0x5A);
        QTRY_COMPARE(FindControl<QLabel>(*DeviceView(*named), "DataValue")->text(),
                     busy ? QStringLiteral("??") : QStringLiteral("5Ah"));
    }

    void lampsShowTheLastWrites() {
        AddBytes(*form, {0x5A});
        OpenView();
        Click(*form, "NextBtn");
        QTRY_COMPARE(Lamps(QStringLiteral("Data")), QStringLiteral("01011010"));
        QCOMPARE(InView<QLabel>(QStringLiteral("DataValue"))->text(), QStringLiteral("5Ah"));
        // The strobe ends with 0Bh: every line but INIT is inverted to its pin.
        QCOMPARE(InView<QLabel>(QStringLiteral("ControlValue"))->text(), QStringLiteral("0Bh"));
        for (const char* line : {"STROBE", "AUTOFEED", "INIT", "SELECT IN"})
            QVERIFY(!InView<TLed>(QStringLiteral("Control") + line)->IsLit());

        SetPort("300");
        SelectPortMode(*form, 0);
        Child<QCheckBox>(*form, "CheckBox10")->click();
        Click(*form, "NextBtn");
        QTRY_COMPARE(Lamps(QStringLiteral("Config")), QStringLiteral("10000000"));
        QCOMPARE(Lamps(QStringLiteral("Port0")), QStringLiteral("01011010"));
        QCOMPARE(InView<QLabel>(QStringLiteral("PortValue0"))->text(), QStringLiteral("5Ah"));
        QCOMPARE(Lamps(QStringLiteral("Port1")), QStringLiteral("00000000"));
    }

    void anInputIsWhatReadModeShows() {
        SetPort("300");
        OpenView();
        auto* input = InView<QSpinBox>(QStringLiteral("Input3"));
        QCOMPARE(input->text(), QStringLiteral("—"));
        input->setValue(0xA5);
        QCOMPARE(input->text(), QStringLiteral("A5"));
        SelectPortMode(*form, 2);
        port.takeLog();
        Child<QCheckBox>(*form, "CheckBox13")->click();
        QCOMPARE(port.takeLog(), (std::vector<PortAccess>{In(0x303, 0xA5)}));
        QCOMPARE(DataBitsValue(*form), 0xA5);

        // Without an input a read gives what was written last.
        input->setValue(input->minimum());
        port.PortOut(0x303, 0x3C);
        Child<QCheckBox>(*form, "CheckBox13")->click();
        Child<QCheckBox>(*form, "CheckBox13")->click();
        QCOMPARE(DataBitsValue(*form), 0x3C);
    }

    void inputsFollowTheBaseAddress() {
        SetPort("300");
        OpenView();
        InView<QSpinBox>(QStringLiteral("Input3"))->setValue(0x11);
        SetPort("310");
        QCOMPARE(InView<QSpinBox>(QStringLiteral("Input3"))->text(), QStringLiteral("—"));
        QVERIFY(!port.input(0x313));
        SetPort("300");
        QCOMPARE(InView<QSpinBox>(QStringLiteral("Input3"))->text(), QStringLiteral("11"));
        InView<QCheckBox>(QStringLiteral("StatusBUSY"));
        SetPort("278");
        QVERIFY(!InView<QCheckBox>(QStringLiteral("StatusBUSY"))->isChecked());
    }

    // Its own section: the main window's keeps exactly what it kept.
    void openOrClosedIsRememberedInASectionOfItsOwn() {
        OpenView();
        QVERIFY(form->close());
        form.reset();
        QFile file(SettingsFile());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray saved = file.readAll();
        QVERIFY(saved.endsWith("\n[TDeviceForm]\nOpen=True\n"));
        QCOMPARE(saved.count("Open="), 1);
        file.close();

        form = MakeFormKeepingSettings();
        QVERIFY(!ViewOpen(*form));
        form->show();
        QTRY_VERIFY(ViewOpen(*form));
        DeviceView(*form)->close();
        QVERIFY(form->close());
        form.reset();
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll().endsWith("\n[TDeviceForm]\nOpen=False\n"));
        file.close();

        form = MakeFormKeepingSettings();
        form->show();
        QVERIFY(!ViewOpen(*form));
    }

    // On a first start: a view once opened is remembered as closed, one never
    // opened leaves no trace.
    void firstRunWritesTheKeyOnceTheViewWasOpened_data() {
        QTest::addColumn<bool>("opened");
        QTest::addColumn<QByteArray>("section");
        QTest::newRow("opened and closed") << true << QByteArray("\n[TDeviceForm]\nOpen=False\n");
        QTest::newRow("never opened") << false << QByteArray();
    }
    void firstRunWritesTheKeyOnceTheViewWasOpened() {
        QFETCH(bool, opened);
        QFETCH(QByteArray, section);
        if (opened) OpenView()->close();
        QVERIFY(!ViewOpen(*form));
        QVERIFY(form->close());
        form.reset();
        QFile file(SettingsFile());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray saved = file.readAll();
        QCOMPARE(saved.count("[TDeviceForm]"), section.isEmpty() ? 0 : 1);
        QVERIFY(saved.endsWith("Port_Text=378\n" + section));
    }
};

QTEST_MAIN(TestDeviceView)
#include "tst_deviceview.moc"
