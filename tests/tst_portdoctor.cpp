#include <QTest>

#include "FakeFtdiCalls.h"
#include "FakeParportFiles.h"
#include "headless/PortDoctor.h"
#include "port/OpenPorts.h"
#include "port/PortSurvey.h"

// The text of --ports over a system tree of the test's own: each listed
// port with its way or its reason and mend, raw port I/O, and what keeps
// the kernel from listing a port.
class TestPortDoctor : public QObject {
    Q_OBJECT

    std::unique_ptr<FakeProc> proc;
    QStringList trace;
    std::shared_ptr<FakeParportFiles> files;

    PortSurvey Survey(const std::optional<std::string>& rawRefusal,
                      std::vector<FtdiBoard> boards = {}, bool portSpace = true) {
        const std::vector<ListedParport> listed = ListedParports(proc->Root());
        SystemView view = proc->View();
        view.portSpace = portSpace;
        OpenedPorts opened = OpenPorts({.files = files,
                                        .parports = listed,
                                        .raw = {nullptr, rawRefusal.value_or("")},
                                        .system = view,
                                        .simulateWhenClosed = false,
                                        .ftdi = std::make_shared<FakeFtdiCalls>(boards)});
        return SurveyPorts(view, listed, *opened.port, rawRefusal);
    }

private slots:
    void init() {
        proc = std::make_unique<FakeProc>();
        files = std::make_shared<FakeParportFiles>(trace);
    }

    void portsWithTheirWays() {
        proc->List(0, 0xD010);
        proc->Write(proc->FilePath("proc/sys/dev/parport/parport0/modes"), "PCSPP,TRISTATE\n");
        proc->Write(proc->FilePath("proc/sys/dev/parport/parport0/devices/active"), "none\n");
        files->Add("/dev/parport0");
        proc->List(1, 0);
        proc->Hold(1, "lp");
        proc->Write(proc->FilePath("proc/sys/dev/parport/parport1/devices/active"), "none\n");
        files->Add("/dev/parport1", FakeDevice{.claimError = ENXIO});
        proc->List(2, 0x378);

        const PortSurvey survey = Survey("Operation not permitted");
        QVERIFY(survey.AnyPortReachable());
        QCOMPARE(QString::fromStdString(PortDoctorText(survey)),
                 "parport0: /dev/parport0, base D010h D410h, modes PCSPP,TRISTATE, held by none\n"
                 "  way: ppdev, /dev/parport0\n"
                 "parport1: /dev/parport1, no I/O address (named parport1), modes unknown, held "
                 "by none\n"
                 "  way: none: the printer driver lp holds /dev/parport1\n"
                 "  mend: sudo rmmod lp; the line 'blacklist lp' in /etc/modprobe.d/no-lp.conf "
                 "keeps it away after a restart (and lp out of /etc/modules)\n"
                 "parport2: /dev/parport2, base 378h 778h, modes unknown, held by unknown\n"
                 "  way: none: /dev/parport2 does not exist: the kernel's ppdev driver is not "
                 "loaded\n"
                 "  mend: sudo modprobe ppdev\n"
                 "raw port I/O (port banks, addresses the kernel does not list): refused: raw "
                 "port I/O needs cap_sys_rawio, which /usr/bin/velmara does not have\n"
                 "  mend: sudo setcap cap_sys_rawio+ep /usr/bin/velmara\n");
    }

    // Reached by raw port I/O, a port still tells why its device did not
    // serve; no port reachable is the doctor's failure.
    void rawWayAndNoneReachable() {
        proc->List(0, 0x378);
        PortSurvey survey = Survey(std::nullopt);
        QVERIFY(!survey.AnyPortReachable());
        survey.ports.at(0).route = {PortRoute::Kind::Raw, {}, {}, survey.ports.at(0).route.problem};
        QVERIFY(survey.AnyPortReachable());
        QVERIFY(QString::fromStdString(PortDoctorText(survey))
                    .contains("  way: raw port I/O; ppdev: /dev/parport0 does not exist: the "
                              "kernel's ppdev driver is not loaded\n"
                              "    mend: sudo modprobe ppdev\n"
                              "raw port I/O (port banks, addresses the kernel does not list): "
                              "granted\n"));
    }

    // On a processor without I/O ports (a Raspberry Pi, say) a USB cable's
    // port is reached through ppdev, and raw port I/O is not there at all.
    void withoutPortSpace() {
        proc->List(0, 0);
        files->Add("/dev/parport0");
        const PortSurvey survey = Survey("Function not implemented", {}, false);
        QVERIFY(survey.AnyPortReachable());
        QCOMPARE(QString::fromStdString(PortDoctorText(survey)),
                 "parport0: /dev/parport0, no I/O address (named parport0), modes unknown, held "
                 "by unknown\n"
                 "  way: ppdev, /dev/parport0\n"
                 "raw port I/O (port banks, addresses the kernel does not list): refused: this "
                 "processor has no I/O ports: raw port I/O does not exist here\n"
                 "  mend: use a parport the kernel lists (a USB cable, say) through ppdev "
                 "(velmara --ports)\n");
    }

    void noPortListed() {
        proc->Write(proc->FilePath("sys/bus/pci/devices/0000:03:00.0/class"), "0x070100\n");
        proc->Write(proc->FilePath("sys/bus/pci/devices/0000:04:00.0/class"), "0x070103\n");
        QDir().mkpath(proc->FilePath("sys/bus/pci/devices/0000:04:00.0/driver"));
        proc->Write(proc->FilePath("sys/bus/pci/devices/0000:05:00.0/class"), "0x020000\n");
        QDir().mkpath(proc->FilePath("sys/module/ppdev"));
        const PortSurvey survey = Survey(std::nullopt);
        QVERIFY(!survey.AnyPortReachable());
        QCOMPARE(QString::fromStdString(PortDoctorText(survey)),
                 "The kernel lists no parallel port.\n"
                 "PCI parallel-port card 0000:03:00.0 has no driver\n"
                 "  mend: sudo modprobe parport_pc\n"
                 "parport_pc is not loaded\n"
                 "  mend: sudo modprobe parport_pc\n"
                 "raw port I/O (port banks, addresses the kernel does not list): granted\n");
    }

    // Each board on the bus as the kernel's tree shows it, never opened: the
    // driver bound to its interface, whether its node opens for this user,
    // and the reason and mend where the program would be refused. (Run as
    // root, every node that exists opens.)
    void boardsWithTheirWays_data() {
        QTest::addColumn<int>("board");  // of RelayAndDualBoards
        QTest::addColumn<bool>("bitbang");
        QTest::addColumn<bool>("node");
        QTest::addColumn<QString>("driver");
        QTest::addColumn<bool>("reachable");
        QTest::addColumn<QString>("lines");
        const QString relay =
            "ftdi:A12345: FT245R, serial A12345, USB 1-1.4, driver %1, %2 /dev/bus/usb/001/005\n"
            "  way: ";
        QTest::newRow("the serial driver's, to be had")
            << 0 << true << true << "ftdi_sio" << true
            << relay.arg("ftdi_sio", "may open") +
                   "libftdi, FT245R A12345 (FT245R USB FIFO) at USB 1-1.4\n";
        QTest::newRow("no driver bound") << 0 << true << true << "" << true
                                         << relay.arg("none", "may open") +
                                                "libftdi, FT245R A12345 (FT245R USB FIFO) at USB "
                                                "1-1.4\n";
        QTest::newRow("claimed by a program") << 0 << true << true << "usbfs" << false
                                              << relay.arg("usbfs", "may open") +
                                                     "none: the board is held by relayd (4242)\n"
                                                     "  mend: close that program and start again\n";
        QTest::newRow("no device node") << 0 << true << false << "ftdi_sio" << false
                                        << relay.arg("ftdi_sio", "may not open") +
                                               "none: /dev/bus/usb/001/005 does not open: No such "
                                               "file or directory\n";
        QTest::newRow("a chip without bit-bang")
            << 0 << false << true << "ftdi_sio" << false
            << relay.arg("ftdi_sio", "may open") +
                   "none: the FT245R has no bit-bang mode; its pins cannot be set\n";
        QTest::newRow("a dual chip's second channel, by its interface")
            << 2 << true << true << "ftdi_sio" << true
            << QString(
                   "ftdi:3-2:B: FT2232H channel B, no serial, USB 3-2, driver ftdi_sio, may "
                   "open /dev/bus/usb/003/007\n"
                   "  way: libftdi, FT2232H (Dual RS232-HS) at USB 3-2 channel B\n");
    }
    void boardsWithTheirWays() {
        QFETCH(int, board);
        QFETCH(bool, bitbang);
        QFETCH(bool, node);
        QFETCH(QString, driver);
        QFETCH(bool, reachable);
        QFETCH(QString, lines);
        FtdiBoard onBus = RelayAndDualBoards().at(board);
        onBus.bitbang = bitbang;
        const QString interface =
            QString::fromStdString(onBus.UsbPath()) + (onBus.channel ? ":1.1" : ":1.0");
        // Only this interface's driver: the board's other one is another's.
        if (!driver.isEmpty()) {
            QDir().mkpath(proc->FilePath("sys/bus/usb/drivers/" + driver));
            QDir().mkpath(proc->FilePath("sys/bus/usb/devices/" + interface));
            QVERIFY(QFile::link(proc->FilePath("sys/bus/usb/drivers/" + driver),
                                proc->FilePath("sys/bus/usb/devices/" + interface + "/driver")));
        }
        const QString nodePath = QString::fromStdString(onBus.DeviceNode());
        if (node) proc->Write(proc->FilePath(nodePath.mid(1)), {});
        proc->Write(proc->FilePath("proc/4242/comm"), "relayd\n");
        QDir().mkpath(proc->FilePath("proc/4242/fd"));
        QVERIFY(QFile::link(nodePath, proc->FilePath("proc/4242/fd/7")));

        const PortSurvey survey = Survey(std::nullopt, {onBus});
        QCOMPARE(survey.AnyPortReachable(), reachable);
        QCOMPARE(QString::fromStdString(PortDoctorText(survey)),
                 "The kernel lists no parallel port.\n"
                 "parport_pc is not loaded\n"
                 "  mend: sudo modprobe parport_pc\n"
                 "ppdev is not loaded\n"
                 "  mend: sudo modprobe ppdev\n" +
                     lines +
                     "raw port I/O (port banks, addresses the kernel does not list): granted\n");
    }
};

QTEST_MAIN(TestPortDoctor)
#include "tst_portdoctor.moc"
