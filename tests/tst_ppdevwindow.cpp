#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTimer>

#include "FakeFtdiCalls.h"
#include "FakeGpioCalls.h"
#include "FakeParportFiles.h"
#include "FormFixture.h"
#include "WaitLimit.h"
#include "app/DeviceForm.h"
#include "app/controls/Led.h"
#include "port/OpenPorts.h"

// The window on a parallel port reached through a fake ppdev driver, without
// raw port I/O: how it shows the way to each address, and a device that goes
// away while it plays.
class TestPpdevWindow : public QObject, FormFixture {
    Q_OBJECT

    QStringList trace;
    std::unique_ptr<FakeProc> proc;
    std::shared_ptr<FakeParportFiles> files;
    std::unique_ptr<PortIo> ports;
    std::unique_ptr<TForm1> form;

    QString RoutePanel() const {
        const auto* bar = Child<QWidget>(*form, "StatusBar1");
        return bar->findChildren<QLabel*>(Qt::FindDirectChildrenOnly).at(3)->text();
    }
    int DataWrites() const { return int(files->Trace().count(QStringLiteral("PPWDATA 2"))); }

private slots:
    void init() {
        messages.clear();
        proc = std::make_unique<FakeProc>();
        proc->List(0, 0x378);
        files = std::make_shared<FakeParportFiles>(trace);
        files->Add("/dev/parport0");
        ports = OpenPorts({files,
                           ListedParports(proc->Root()),
                           {nullptr, "Operation not permitted"},
                           proc->View()})
                    .port;
        QFile::remove(SettingsFile());
        form = MakeFormOn(*ports, SettingsFile());
    }
    void cleanup() {
        form->WaitForWorkers();
        form.reset();
        ports.reset();
    }

    void routeShown_data() {
        QTest::addColumn<QString>("portText");
        QTest::addColumn<QString>("panel");
        QTest::addColumn<QString>("about");
        QTest::newRow("printer port") << "378"
                                      << "/dev/parport0"
                                      << "порт 378h через /dev/parport0";
        QTest::newRow("bank on the port's control register") << "37A"
                                                             << "/dev/parport0"
                                                             << "порт 37Ah через /dev/parport0";
        QTest::newRow("seven-port bank")
            << "300"
            << "нет доступа"
            << "нет доступа к порту 300h: прямому вводу-выводу нужна cap_sys_rawio, её нет у "
               "/usr/bin/velmara; исправить: sudo setcap cap_sys_rawio+ep /usr/bin/velmara";
        QTest::newRow("no address") << "37h8"
                                    << "Неверный адрес порта"
                                    << "неверный адрес порта: порты не используются";
    }
    void routeShown() {
        QFETCH(QString, portText);
        QFETCH(QString, panel);
        QFETCH(QString, about);
        Child<QLineEdit>(*form, "Port")->setText("278");
        Child<QLineEdit>(*form, "Port")->setText(portText);
        QCOMPARE(RoutePanel(), panel);
        QVERIFY2(form->toolTip().contains(about), qPrintable(form->toolTip()));
        QVERIFY(form->toolTip().startsWith(QStringLiteral("Velmara, v.1.02")));
    }

    // Whichever way its address would take, a Port text that is no address
    // reaches no device: Stop and a step make no call to the driver.
    void noAddressReachesNoDevice() {
        AddBytes(*form, {2});
        Child<QLineEdit>(*form, "Port")->setText("378");
        Child<QLineEdit>(*form, "Port")->setText("37h8");
        const QStringList calls = files->Trace();
        Click(*form, "StopBtn");
        Click(*form, "NextBtn");
        QCOMPARE(files->Trace(), calls);
        QVERIFY(messages.isEmpty());
    }

    // The seven-port bank's error names what to grant, in one line.
    void sevenPortBankWithoutRawIo() {
        Child<QLineEdit>(*form, "Port")->setText("300");
        Click(*form, "StopBtn");
        QCOMPARE(messages, QStringList{"нет доступа к порту 300h: прямому вводу-выводу нужна "
                                       "cap_sys_rawio, её нет у /usr/bin/velmara; исправить: sudo "
                                       "setcap cap_sys_rawio+ep /usr/bin/velmara"});
    }

    // The device view shows what a real port got, through its ppdev device
    // or raw port I/O, with what a read of the status lines gave; the
    // switches and inputs are the simulated device's and do not show.
    void deviceViewShowsWhatThePortGot_data() {
        QTest::addColumn<QString>("portText");
        QTest::addColumn<bool>("bank");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QStringList>("lit");
        QTest::addColumn<QStringList>("dark");
        QTest::addColumn<QStringList>("hidden");
        QTest::newRow("printer port through /dev/parport0")
            << "378" << false << QStringList{"DataValue=5Ah", "ControlValue=0Bh", "StatusValue=00h"}
            << QStringList{"DataLed6", "DataLed4", "StatusLedBUSY"}
            << QStringList{"DataLed7", "ControlSTROBE", "StatusLedACK"}
            << QStringList{"StatusBUSY", "StatusACK"};
        QTest::newRow("seven-port bank through raw port I/O")
            << "300" << true << QStringList{"PortValue0=5Ah", "ConfigValue=80h", "PortValue1=??"}
            << QStringList{"Port0Led6", "ConfigLed7"} << QStringList{"Port0Led7", "Port1Led6"}
            << QStringList{"Input0", "Input6"};
        QTest::newRow("port without an address through /dev/parport2")
            << "parport2" << false
            << QStringList{"DataValue=5Ah", "ControlValue=0Bh", "StatusValue=00h"}
            << QStringList{"DataLed6", "DataLed4", "StatusLedBUSY"}
            << QStringList{"DataLed7", "ControlSTROBE", "StatusLedACK"}
            << QStringList{"StatusBUSY", "StatusACK"};
    }
    void deviceViewShowsWhatThePortGot() {
        QFETCH(QString, portText);
        QFETCH(bool, bank);
        QFETCH(QStringList, values);
        QFETCH(QStringList, lit);
        QFETCH(QStringList, dark);
        QFETCH(QStringList, hidden);
        form.reset();
        ports.reset();
        proc->List(2, 0);
        files->Add("/dev/parport2");
        ports = OpenPorts({files,
                           ListedParports(proc->Root()),
                           {std::make_unique<FakeRawIo>(), "Operation not permitted"},
                           proc->View()})
                    .port;
        form = MakeFormOn(*ports, SettingsFile());
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        for (const char* device : {"/dev/parport0", "/dev/parport2"})
            files->SetStatus(device, 0x00);
        AddBytes(*form, {0x5A});
        Child<QLineEdit>(*form, "Port")->setText(portText);
        auto* panel = Child<QWidget>(*form, "StatusBar1")
                          ->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)
                          .back();
        QVERIFY(panel->toolTip().contains(QStringLiteral("Щелчок — окно «Устройство»")));
        QTest::mouseClick(panel, Qt::LeftButton);
        auto* view = form->findChild<TDeviceForm*>(QStringLiteral("DeviceForm"));
        QVERIFY(view && view->isVisible());
        if (bank) {
            SelectPortMode(*form, 0);
            Child<QCheckBox>(*form, "CheckBox10")->click();
        }
        Click(*form, "NextBtn");
        for (const QString& value : values) {
            const QStringList nameAndText = value.split(u'=');
            QTRY_COMPARE(FindControl<QLabel>(*view, nameAndText[0])->text(), nameAndText[1]);
        }
        for (const QString& name : lit)
            QVERIFY2(FindControl<TLed>(*view, name)->IsLit(), qPrintable(name));
        for (const QString& name : dark)
            QVERIFY2(!FindControl<TLed>(*view, name)->IsLit(), qPrintable(name));
        for (const QString& name : hidden)
            QVERIFY2(!FindControl<QWidget>(*view, name)->isVisible(), qPrintable(name));
        QCOMPARE(messages, QStringList());
    }

private:
    // The Port text's context menu, opened as a right click opens it; null
    // when none opened.
    static QMenu* OpenedPortMenu(QLineEdit& port) {
        emit port.customContextMenuRequested(QPoint());
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget->objectName() == "PortMenu") return qobject_cast<QMenu*>(widget);
        return nullptr;
    }

    // Today's ports: a PCIe card at D010h (parport1), a USB cable without an
    // address (parport2), and parport3 that the printer driver holds.
    void OpenTodaysPorts() {
        form.reset();
        ports.reset();
        proc->List(1, 0xD010);
        proc->List(2, 0);
        proc->List(3, 0xDC00);
        proc->Hold(3, "lp");
        files->Add("/dev/parport1");
        files->Add("/dev/parport2");
        files->Add("/dev/parport3", FakeDevice{.claimError = ENXIO});
        ports = OpenPorts({files,
                           ListedParports(proc->Root()),
                           {nullptr, "Operation not permitted"},
                           proc->View()})
                    .port;
        form = MakeFormOn(*ports, SettingsFile());
    }

private slots:

    // A listed port takes the printer handshake through its own device,
    // whether named by its address or, without one, by its name.
    void listedPortsTakeTheHandshake_data() {
        QTest::addColumn<QString>("portText");
        QTest::addColumn<QString>("device");
        QTest::newRow("PCIe card's base") << "D010"
                                          << "/dev/parport1";
        QTest::newRow("USB cable by name") << "PARPORT2"
                                           << "/dev/parport2";
    }
    void listedPortsTakeTheHandshake() {
        QFETCH(QString, portText);
        QFETCH(QString, device);
        OpenTodaysPorts();
        // Any access to another device would be reported.
        for (const char* other : {"/dev/parport0", "/dev/parport1", "/dev/parport2"})
            if (device != other) files->FailAccesses(other, EINVAL);
        AddBytes(*form, {2});
        Child<QLineEdit>(*form, "Port")->setText(portText);
        QCOMPARE(RoutePanel(), device);
        files->ClearTrace();
        Click(*form, "NextBtn");
        QCOMPARE(messages, QStringList());
        QCOMPARE(
            files->Trace().filter(QRegularExpression("^PP[RW]")),
            (QStringList{"PPRSTATUS", "PPWDATA 2", "PPRDATA", "PPWCONTROL A", "PPWCONTROL B"}));
    }

    // A port without an address is told by its name, never by an address.
    void portWithoutAddressToldByName() {
        OpenTodaysPorts();
        Child<QLineEdit>(*form, "Port")->setText("parport2");
        QCOMPARE(RoutePanel(), QStringLiteral("/dev/parport2"));
        QVERIFY2(form->toolTip().contains(QStringLiteral("порт parport2 через /dev/parport2")),
                 qPrintable(form->toolTip()));
    }

    // The port that the printer driver holds is refused in the window's
    // words, with the command that frees it, in the route panel's tooltip
    // and in the message of a refused byte.
    void heldPortToldInRussian() {
        OpenTodaysPorts();
        Child<QLineEdit>(*form, "Port")->setText("DC00");
        QCOMPARE(RoutePanel(), QStringLiteral("нет доступа"));
        const QString reason =
            "/dev/parport3 занят драйвером принтера lp; исправить: sudo rmmod lp; строка "
            "«blacklist "
            "lp» в /etc/modprobe.d/no-lp.conf не даст ему загрузиться после перезапуска (и убрать "
            "lp из /etc/modules)";
        const auto* bar = Child<QWidget>(*form, "StatusBar1");
        QCOMPARE(bar->findChildren<QLabel*>(Qt::FindDirectChildrenOnly).at(3)->toolTip(),
                 "нет доступа к порту DC00h: " + reason +
                     "\nЩелчок правой кнопкой — запись обращений к порту: начать, остановить, "
                     "сохранить");
        // The byte's first access, the status read, is refused.
        Click(*form, "StopBtn");
        QCOMPARE(messages, QStringList{"нет доступа к порту DC01h: " + reason});
    }

    // The Port text's menu offers the listed ports; a pick sets the text.
    void portMenuOffersListedPorts() {
        OpenTodaysPorts();
        auto* port = Child<QLineEdit>(*form, "Port");
        QMenu* menu = OpenedPortMenu(*port);
        QVERIFY(menu);
        QStringList offered;
        for (QAction* action : menu->actions())
            if (action->text().startsWith("parport")) offered << action->text();
        QCOMPARE(offered, (QStringList{"parport0 (378h)", "parport1 (D010h)",
                                       "parport2 (без адреса)", "parport3 (DC00h)"}));
        menu->actions().at(menu->actions().size() - 2)->trigger();
        QCOMPARE(port->text(), QStringLiteral("parport2"));
        menu->close();
    }

    // The boards on the USB bus follow the kernel's ports in the menu, each
    // picked by its serial or its USB path; the route panel names the board.
    void portMenuOffersUsbBoards() {
        form.reset();
        ports = OpenPorts({files,
                           ListedParports(proc->Root()),
                           {nullptr, "Operation not permitted"},
                           proc->View(),
                           true,
                           std::make_shared<FakeFtdiCalls>(RelayAndDualBoards())})
                    .port;
        form = MakeFormOn(*ports, SettingsFile());
        auto* port = Child<QLineEdit>(*form, "Port");
        QMenu* menu = OpenedPortMenu(*port);
        QVERIFY(menu);
        QStringList offered;
        for (QAction* action : menu->actions())
            if (action->text().startsWith("FT")) offered << action->text();
        QCOMPARE(offered,
                 (QStringList{"FT245R A12345 (FT245R USB FIFO)", "FT2232H 3-2:A (Dual RS232-HS)",
                              "FT2232H 3-2:B (Dual RS232-HS)"}));
        menu->actions().last()->trigger();
        QCOMPARE(port->text(), QStringLiteral("ftdi:3-2:B"));
        menu->close();
        QCOMPARE(RoutePanel(), QStringLiteral("FT2232H (Dual RS232-HS) at USB 3-2 channel B"));
    }

    // The GPIO chips follow in the menu, each with its lines and the lines
    // another program holds; a chip is picked by eight lines no one holds.
    // The lines are held from the first byte to Stop's, to another Port
    // text, to the window's close.
    void portMenuOffersGpioChips() {
        form.reset();
        auto gpio = std::make_shared<FakeGpioCalls>(PiAndPl061Chips());
        ports = OpenPorts({files,
                           ListedParports(proc->Root()),
                           {nullptr, "Operation not permitted"},
                           proc->View(),
                           true,
                           nullptr,
                           gpio})
                    .port;
        form = MakeFormOn(*ports, SettingsFile());
        auto* port = Child<QLineEdit>(*form, "Port");
        emit port->customContextMenuRequested(QPoint());
        QMenu* menu = nullptr;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget->objectName() == "PortMenu") menu = qobject_cast<QMenu*>(widget);
        QVERIFY(menu);
        QStringList offered;
        QAction* pl061 = nullptr;
        for (QAction* action : menu->actions()) {
            if (!action->text().startsWith("gpiochip") && !action->text().contains("занята"))
                continue;
            offered << action->text() + (action->isEnabled() ? "" : " (disabled)");
            if (action->text().startsWith("gpiochip1")) pl061 = action;
        }
        QCOMPARE(offered,
                 (QStringList{"gpiochip0 pinctrl-bcm2711, линий: 58",
                              "GPIO4 занята: onewire@0 (disabled)",
                              "gpiochip1 9030000.pl061, линий: 8", "3 занята: PWR (disabled)"}));
        menu->actions().at(menu->actions().indexOf(pl061) - 2)->trigger();
        QCOMPARE(port->text(), QStringLiteral("gpiochip0:GPIO0,GPIO1,GPIO2,GPIO3,GPIO5,GPIO6,"
                                              "GPIO7,GPIO8"));
        pl061->trigger();
        QCOMPARE(port->text(), QStringLiteral("gpiochip1"));
        menu->close();
        QCOMPARE(RoutePanel(), QStringLiteral("gpiochip1 (9030000.pl061) lines 0, 1, 2, 3, 4, 5, "
                                              "6, 7"));

        AddBytes(*form, {0x5A});
        Click(*form, "NextBtn");
        QCOMPARE(gpio->sets.back(), uint8_t(0x5A));
        QCOMPARE(gpio->held, 1);
        Click(*form, "StopBtn");
        QCOMPARE(gpio->sets.back(), uint8_t(0));
        QCOMPARE(gpio->held, 0);
        Click(*form, "NextBtn");
        QCOMPARE(gpio->held, 1);
        port->setText("378");
        QCOMPARE(gpio->held, 0);
        port->setText("gpiochip1");
        Click(*form, "NextBtn");
        QCOMPARE(gpio->held, 1);
        form->close();
        QCOMPARE(gpio->held, 0);
        QVERIFY(messages.isEmpty());
    }

    void deviceGoneEndsPlayback_data() {
        QTest::addColumn<bool>("threaded");
        QTest::addColumn<bool>("synchronised");
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("reason");
        QTest::newRow("UI loop, ENODEV") << false << false << ENODEV << "No such device";
        QTest::newRow("worker, EIO") << true << false << EIO << "Input/output error";
        QTest::newRow("synchronised worker, ENODEV") << true << true << ENODEV << "No such device";
    }
    void deviceGoneEndsPlayback() {
        QFETCH(bool, threaded);
        QFETCH(bool, synchronised);
        QFETCH(int, error);
        QFETCH(QString, reason);
        AddBytes(*form, {2});
        Child<QSpinBox>(*form, "Step")->setValue(1);
        Child<QCheckBox>(*form, "ThreadBox")->setChecked(threaded);
        Child<QCheckBox>(*form, "SynchronizeBox")->setChecked(synchronised);
        // The device goes once a few bytes have gone through it; the play
        // loop on the UI thread serves this timer from inside the click.
        auto* unplug = new QTimer(form.get());
        connect(unplug, &QTimer::timeout, form.get(), [this, unplug, error] {
            if (DataWrites() < 3) return;
            unplug->stop();
            files->FailAccesses("/dev/parport0", error);
        });
        unplug->start(1);

        Click(*form, "ForwardBtn");

        QTRY_VERIFY_WITH_TIMEOUT(!form->IsPlaying(), kWaitLimitMs);
        // Whichever access of the byte the device went away in.
        QTRY_COMPARE_WITH_TIMEOUT(messages.size(), 1, kWaitLimitMs);
        QVERIFY2(QRegularExpression("No access to I/O port 37[89A]h: /dev/parport0: " + reason)
                     .match(messages[0])
                     .hasMatch(),
                 qPrintable(messages[0]));
        // Nothing plays on, and nothing else is reported.
        const QStringList calls = files->Trace();
        QCoreApplication::processEvents();
        QCOMPARE(files->Trace(), calls);
        QCOMPARE(messages.size(), 1);
        // The window still works and closes; the port's reset on closing
        // reports the device's loss like any refused access.
        Child<QLineEdit>(*form, "Port")->setText("300");
        QCOMPARE(RoutePanel(), QStringLiteral("нет доступа"));
        QVERIFY(form->close());
        QVERIFY(form->isHidden());
    }
};

QTEST_MAIN(TestPpdevWindow)
#include "tst_ppdevwindow.moc"
