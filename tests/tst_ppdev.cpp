#include <QTest>

#include "FakeParportFiles.h"
#include "HandshakeRows.h"
#include "output/ByteWriter.h"
#include "output/OutputTarget.h"
#include "port/OpenPorts.h"
#include "port/ParportList.h"
#include "port/PpdevPort.h"
#include "port/SimulatedPortIo.h"

// Qt needs both types declared as metatypes before they can be columns of a data table, and the
// macro has to stand outside any namespace.
Q_DECLARE_METATYPE(PortRoute::Kind)
Q_DECLARE_METATYPE(FakeDevice)

namespace {

// The driver's calls and the busy waits, in the order they happen.
QStringList trace;

// Given to ByteWriter in place of a real delay: it returns at once and leaves an entry such as
// "wait 500". A plain function can capture nothing, which is why the trace is at namespace scope.
void RecordWait(uint32_t count) {
    trace << QStringLiteral("wait %1").arg(count);
}

}  // namespace

// The ppdev layer on a fake driver: the claim, the registers, the printer
// handshake through it, the failures of the device, and which way each
// address takes.
class TestPpdev : public QObject {
    Q_OBJECT

    std::unique_ptr<FakeProc> proc;
    // Shared with the opened port, so a test can change a device's status or make it fail while
    // the port is open, and can still read the trace after the port is destroyed.
    std::shared_ptr<FakeParportFiles> files;
    FakeRawIo* raw = nullptr;  // owned by the port, when there is raw I/O
    std::vector<std::string> notes;

    // The three standard ports, as the kernel lists them on a machine with all
    // of them, each with its device.
    void ListStandardPorts() {
        // The addresses do not rise with the numbers: parport0 is at 3BCh and parport1 at 378h. A
        // mix-up of number and address order would therefore show.
        proc->List(0, 0x3BC);
        proc->List(1, 0x378);
        proc->List(2, 0x278);
        for (const char* device : {"/dev/parport0", "/dev/parport1", "/dev/parport2"})
            files->Add(device);
    }

    std::unique_ptr<PortIo> Open(bool rawGranted) {
        auto rawIo = rawGranted ? std::make_unique<FakeRawIo>() : nullptr;
        // Taken before the move below empties rawIo. It is null when raw I/O is not granted, and
        // routing() tests it for that.
        raw = rawIo.get();
        OpenedPorts opened = OpenPorts({files,
                                        ListedParports(proc->Root()),
                                        {std::move(rawIo), "Operation not permitted"},
                                        proc->View()});
        notes = opened.notes;
        return std::move(opened.port);
    }

    // One byte through the printer handshake to `output`, whose accesses go
    // to `device`, with the status and the tests of the current row.
    void HandshakeThrough(PortIo& port, const OutputTarget& output, const std::string& device) {
        QFETCH(bool, busy);
        QFETCH(bool, ack);
        QFETCH(int, status);
        QFETCH(bool, ready);
        PortSelection portSel;
        ByteWriter writer(port, portSel, &RecordWait);
        writer.Output = output;
        writer.Busy = busy;
        writer.Ack = ack;
        files->SetStatus(device, uint8_t(status));
        files->ClearTrace();

        writer.WriteByte(0x5A);

        const QStringList expected =
            ready ? QStringList{"PPRSTATUS", "PPWDATA 5A",   "wait 500", "PPRDATA",  "PPWCONTROL A",
                                "wait 500",  "PPWCONTROL B", "wait 500", "wait 2500"}
                  : QStringList{"PPRSTATUS", "wait 2500", "wait 2500"};
        QCOMPARE(files->Trace(), expected);
        QCOMPARE(writer.SentCount.load(), ready ? 1u : 0u);
    }

private slots:
    // Qt Test calls this before each test and each data row. The trace outlives the fakes, so it
    // has to be cleared by hand.
    void init() {
        trace.clear();
        proc = std::make_unique<FakeProc>();
        files = std::make_shared<FakeParportFiles>(trace);
    }

    void claimsOnceAndReleasesAtTheEnd() {
        proc->List(0, 0x378);
        files->Add("/dev/parport0");
        auto port = Open(false);
        // PPEXCL has to come before PPCLAIM, since the driver accepts the request for exclusive
        // use only while the port is unclaimed.
        QCOMPARE(files->Trace(), (QStringList{"open /dev/parport0", "PPEXCL", "PPCLAIM"}));
        files->ClearTrace();
        port->PortOut(0x378, 0x5A);
        QCOMPARE(port->PortIn(0x378), 0x5A);
        port->PortOut(0x37A, 0x0B);
        QCOMPARE(port->PortIn(0x37A), 0x0B);
        // 0x80 is the status the fake device gives when the test sets none.
        QCOMPARE(port->PortIn(0x379), 0x80);
        // Five accesses make five calls: the claim made on opening is kept and not repeated for
        // each byte. Values are logged in hex without padding, so 0x0B appears as B.
        QCOMPARE(files->Trace(),
                 (QStringList{"PPWDATA 5A", "PPRDATA", "PPWCONTROL B", "PPRCONTROL", "PPRSTATUS"}));
        files->ClearTrace();
        port.reset();
        QCOMPARE(files->Trace(), (QStringList{"PPRELEASE", "close"}));
    }

    // The status register as the port presents it: the handshake's tests
    // read its bits unchanged.
    void statusIsTheRawRegister() {
        proc->List(0, 0x378);
        // Bit 7 is clear here, unlike in the fake's default 0x80. If the layer inverted that bit,
        // the read would give 0xC7.
        files->Add("/dev/parport0", {.status = 0x47});
        auto port = Open(false);
        QCOMPARE(port->PortIn(0x379), 0x47);
    }

    void controlRegister_data() {
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("written");  // empty: refused
        QTest::newRow("strobe on") << 0x0A << "PPWCONTROL A";
        QTest::newRow("strobe off") << 0x0B << "PPWCONTROL B";
        // 0xD4 is 1101 0100 in binary; only the low four bits reach the driver, which leaves 4.
        QTest::newRow("interrupt enable and unused bits dropped") << 0xD4 << "PPWCONTROL 4";
        // 0x2B has the same low four bits as 0x0B, but bit 5 is set as well, and that makes the
        // whole write fail instead of being dropped.
        QTest::newRow("data lines to input") << 0x2B << "";
    }
    void controlRegister() {
        QFETCH(int, value);
        QFETCH(QString, written);
        proc->List(0, 0x378);
        files->Add("/dev/parport0");
        auto port = Open(false);
        files->ClearTrace();
        if (written.isEmpty()) {
            QVERIFY_THROWS_EXCEPTION(PortError, port->PortOut(0x37A, uint8_t(value)));
            // The refusal comes before any call to the driver, so the control lines keep their
            // state.
            QVERIFY(files->Trace().isEmpty());
        } else {
            port->PortOut(0x37A, uint8_t(value));
            QCOMPARE(files->Trace(), QStringList{written});
        }
    }

    void statusRegisterCannotBeWritten() {
        proc->List(0, 0x378);
        files->Add("/dev/parport0");
        auto port = Open(false);
        files->ClearTrace();
        // Written out as try and catch because the text of the error is compared too; QFAIL ends
        // the test if nothing is thrown.
        try {
            port->PortOut(0x379, 1);
            QFAIL("the write went through");
        } catch (const PortError& error) {
            QCOMPARE(error.what(),
                     "No access to I/O port 379h: /dev/parport0: the status "
                     "register cannot be written");
        }
        QVERIFY(files->Trace().isEmpty());
    }

    // Printer n is parportN; nInit is pulsed through its control register.
    void printerInit() {
        ListStandardPorts();
        auto port = Open(false);
        files->ClearTrace();
        // Printer 3 has no listed port and makes no call, so four requests give three pairs. Each
        // pair clears bit 2 (8 is 1000) and sets it again (C is 1100).
        for (int printer = 0; printer < 4; ++printer) port->PrinterInit(printer);
        QCOMPARE(files->Trace(), (QStringList{"PPWCONTROL 8", "PPWCONTROL C", "PPWCONTROL 8",
                                              "PPWCONTROL C", "PPWCONTROL 8", "PPWCONTROL C"}));
    }

    // Printer n without an address is reset through its device; where the
    // program could not have the device, the reset is refused as an access.
    void printerInitWithoutAddress_data() {
        QTest::addColumn<int>("claimError");
        QTest::addColumn<QStringList>("calls");
        QTest::newRow("claimed") << 0 << QStringList{"PPWCONTROL 8", "PPWCONTROL C"};
        QTest::newRow("held by another") << EBUSY << QStringList();
    }
    void printerInitWithoutAddress() {
        QFETCH(int, claimError);
        QFETCH(QStringList, calls);
        proc->List(1, 0);
        files->Add("/dev/parport1", {.claimError = claimError});
        auto port = Open(true);
        files->ClearTrace();
        if (claimError)
            QVERIFY_THROWS_EXCEPTION(PortRefused, port->PrinterInit(1));
        else
            port->PrinterInit(1);
        QCOMPARE(files->Trace(), calls);
        QCOMPARE(raw->takeLog().size(), 0u);
    }

    void handshake_data() { AddHandshakeRows(); }
    void handshake() {
        QFETCH(int, base);
        ListStandardPorts();
        auto port = Open(false);
        HandshakeThrough(*port, IoBaseAt(uint16_t(base), port->Parports()),
                         port->RouteOf(uint16_t(base)).device);
    }

    // A port without an address takes the same handshake through its own
    // device, reached by its name.
    void handshakeByName_data() { AddHandshakeRows(); }
    void handshakeByName() {
        proc->List(1, 0);
        files->Add("/dev/parport1");
        auto port = Open(false);
        const std::optional<OutputTarget> output = OutputOfText("parport1", port->Parports());
        QVERIFY(output);
        HandshakeThrough(*port, *output, "/dev/parport1");
    }

    // No address reaches a port without one: the addresses of the mainboard's
    // own registers go to raw port I/O as where the kernel lists no port.
    void noAddressReachesPortWithoutOne_data() {
        QTest::addColumn<int>("address");
        QTest::newRow("its base, 0") << 0x0;
        QTest::newRow("its control register from 0") << 0x2;
        QTest::newRow("4 times its number") << 0x4;
        QTest::newRow("the status register from there") << 0x5;
    }
    void noAddressReachesPortWithoutOne() {
        QFETCH(int, address);
        proc->List(1, 0);
        files->Add("/dev/parport1");
        auto port = Open(true);
        files->ClearTrace();
        QCOMPARE(port->RouteOf(uint16_t(address)).kind, PortRoute::Kind::Raw);
        port->PortOut(uint16_t(address), 0x5A);
        QCOMPARE(raw->takeLog().size(), 1u);
        QVERIFY(files->Trace().isEmpty());
    }

    // A listed port's registers, or any other address (a seven-port bank, a
    // register beyond base + 2), with the port's device to be had or not and
    // raw port I/O granted or not.
    void routing_data() {
        using K = PortRoute::Kind;
        QTest::addColumn<QList<int>>("addresses");
        QTest::addColumn<bool>("ppdev");
        QTest::addColumn<bool>("rawIo");
        QTest::addColumn<K>("route");
        const QList<int> registers{0x378, 0x379, 0x37A};
        const QList<int> others{0x37B, 0x300, 0x306, 0x307, 0x0};
        QTest::newRow("register, ppdev, raw") << registers << true << true << K::Ppdev;
        QTest::newRow("register, ppdev") << registers << true << false << K::Ppdev;
        QTest::newRow("register, raw") << registers << false << true << K::Raw;
        QTest::newRow("register, neither") << registers << false << false << K::Simulated;
        QTest::newRow("other, ppdev, raw") << others << true << true << K::Raw;
        // Once a listed port is open, an address without a way is refused. Simulation, as in the
        // last row, is for when neither a device nor raw I/O is to be had.
        QTest::newRow("other, ppdev") << others << true << false << K::Refused;
        QTest::newRow("other, raw") << others << false << true << K::Raw;
        QTest::newRow("other, neither") << others << false << false << K::Simulated;
    }
    void routing() {
        QFETCH(QList<int>, addresses);
        QFETCH(bool, ppdev);
        QFETCH(bool, rawIo);
        QFETCH(PortRoute::Kind, route);
        proc->List(0, 0x378);
        // With EACCES the port is still listed, but its device cannot be opened.
        files->Add("/dev/parport0", {.openError = ppdev ? 0 : EACCES});
        auto port = Open(rawIo);
        for (int address : addresses) {
            const auto at = uint16_t(address);
            QCOMPARE(port->RouteOf(at).kind, route);
            files->ClearTrace();
            // Empties the log, so that what is found in it below comes from this address alone.
            if (raw) raw->takeLog();
            if (route == PortRoute::Kind::Refused) {
                try {
                    port->PortOut(at, 0x11);
                    QFAIL("the write went through");
                } catch (const PortError& error) {
                    QCOMPARE(error.what(),
                             "No access to I/O port " + HexAddress(at) +
                                 ": raw port I/O needs cap_sys_rawio, which /usr/bin/velmara "
                                 "does not have; mend: sudo setcap cap_sys_rawio+ep "
                                 "/usr/bin/velmara");
                }
                // A refused address has no access to trace; the read below is for the other
                // routes.
                continue;
            }
            port->PortIn(at);
            // The read shows in the log of the way it took. For a simulated route both logs stay
            // empty.
            const bool throughDevice = !files->Trace().isEmpty();
            const bool throughRaw = raw && !raw->takeLog().empty();
            QCOMPARE(throughDevice, route == PortRoute::Kind::Ppdev);
            QCOMPARE(throughRaw, route == PortRoute::Kind::Raw);
        }
        if (route == PortRoute::Kind::Ppdev)
            QCOMPARE(port->RouteOf(0x378).device, std::string("/dev/parport0"));
    }

    // The way of a byte's addresses, asked once a byte: raw port I/O itself
    // where it reaches every one of them, else the router, so that an access
    // to a claimed port still goes through its device and one to a port that
    // another holds is still refused.
    void wayOfAByte_data() {
        QTest::addColumn<int>("base");
        QTest::addColumn<int>("count");
        QTest::addColumn<FakeDevice>("device");
        QTest::addColumn<bool>("rawItself");
        const FakeDevice claimed{}, denied{.openError = EACCES}, held{.claimError = EBUSY};
        QTest::newRow("printer, claimed") << 0x378 << 3 << claimed << false;
        QTest::newRow("printer, not to be had") << 0x378 << 3 << denied << true;
        QTest::newRow("printer, held by another") << 0x378 << 3 << held << false;
        QTest::newRow("bank apart from the port") << 0x300 << 7 << claimed << true;
        QTest::newRow("bank ending on a claimed port") << 0x372 << 7 << claimed << false;
        QTest::newRow("bank over a held port") << 0x374 << 7 << held << false;
        QTest::newRow("bank just past the port") << 0x37B << 7 << held << true;
    }
    void wayOfAByte() {
        QFETCH(int, base);
        QFETCH(int, count);
        QFETCH(FakeDevice, device);
        QFETCH(bool, rawItself);
        proc->List(0, 0x378);
        files->Add("/dev/parport0", device);
        auto port = Open(true);
        PortIo& way = port->WayTo(uint16_t(base), uint16_t(count));
        QCOMPARE(&way, rawItself ? static_cast<PortIo*>(raw) : port.get());
    }

    // A port that cannot be had is named with what to do about it; with raw
    // port I/O its registers take that way instead, unless another holds it.
    void portNotToBeHad_data() {
        QTest::addColumn<FakeDevice>("device");
        QTest::addColumn<bool>("exists");
        QTest::addColumn<QString>("note");
        QTest::addColumn<bool>("rawReaches");
        // The device here only fills the column: with `exists` false it is never added to the fake
        // files.
        QTest::newRow("no device file")
            << FakeDevice{} << false
            << "/dev/parport0 does not exist: the kernel's ppdev driver is not loaded; mend: sudo "
               "modprobe ppdev"
            << true;
        QTest::newRow("permission denied")
            << FakeDevice{.openError = EACCES} << true
            << "user alice is not in group lp, which may open /dev/parport0; mend: sudo adduser "
               "alice lp, then log out and in"
            << true;
        QTest::newRow("claimed by another program")
            << FakeDevice{.claimError = EBUSY} << true
            << "another program or driver holds /dev/parport0; mend: end that program (sudo fuser "
               "-v /dev/parport0 names it)"
            << false;
    }
    void portNotToBeHad() {
        QFETCH(FakeDevice, device);
        QFETCH(bool, exists);
        QFETCH(QString, note);
        QFETCH(bool, rawReaches);
        proc->List(0, 0x378);
        // A second port that does open keeps OpenPorts from falling back to simulation, so the
        // first one shows as refused. Its register 279h must go on working.
        proc->List(1, 0x278);
        files->Add("/dev/parport1");
        if (exists) files->Add("/dev/parport0", device);

        auto port = Open(false);
        // Only the first note is about parport0; without raw I/O another one may follow it.
        QCOMPARE(QString::fromStdString(notes.at(0)), note);
        const PortRoute refused = port->RouteOf(0x379);
        QCOMPARE(refused.kind, PortRoute::Kind::Refused);
        QCOMPARE(QString::fromStdString(refused.refusal), note);
        QVERIFY_THROWS_EXCEPTION(PortError, port->PortIn(0x379));
        QCOMPARE(port->RouteOf(0x279).kind, PortRoute::Kind::Ppdev);
        // A device that was not claimed is not released.
        if (exists && device.claimError) {
            // The first four calls are those of parport0, which is opened first. The file is
            // closed straight after the failed claim, with no PPRELEASE between.
            QCOMPARE(files->Trace().mid(0, 4),
                     (QStringList{"open /dev/parport0", "PPEXCL", "PPCLAIM", "close"}));
        }

        // The new port is opened while the old one still exists; the assignment destroys the old
        // one afterwards. `raw` now points into the new port.
        port = Open(true);
        QCOMPARE(port->RouteOf(0x379).kind,
                 rawReaches ? PortRoute::Kind::Raw : PortRoute::Kind::Refused);
        if (rawReaches) {
            port->PortIn(0x379);
        } else {
            QVERIFY_THROWS_EXCEPTION(PortError, port->PortIn(0x379));
            QVERIFY_THROWS_EXCEPTION(PortError, port->PortOut(0x378, 1));
        }
        // Counts everything that reached raw I/O since opening: the one read, or nothing, as the
        // refused read and write must not slip through to it.
        QCOMPARE(raw->takeLog().size(), rawReaches ? 1u : 0u);
    }

    void nothingListedNoRawIoIsSimulated() {
        auto port = Open(false);
        // With no port listed and no raw I/O, the simulated device itself is returned, not a layer
        // around it.
        QVERIFY(dynamic_cast<SimulatedPortIo*>(port.get()));
        QCOMPARE(notes, std::vector<std::string>{"no access to I/O ports (Operation not "
                                                 "permitted); using a simulated device"});
    }

    // Asked not to simulate, a closed port keeps its own reason: the play from
    // the command line tells a user outside group lp what to do.
    void withoutSimulationEachRouteRefusesWithItsReason() {
        proc->List(0, 0x378);
        files->Add("/dev/parport0", FakeDevice{.openError = EACCES});
        // The same state as the "register, neither" row of routing(), which gives a simulated
        // route; simulateWhenClosed set to false is what makes it a refusal.
        OpenedPorts opened = OpenPorts({.files = files,
                                        .parports = ListedParports(proc->Root()),
                                        .raw = {nullptr, "Operation not permitted"},
                                        .system = proc->View(),
                                        .simulateWhenClosed = false});
        QCOMPARE(opened.port->RouteOf(0x378),
                 (PortRoute{
                     PortRoute::Kind::Refused,
                     {},
                     "user alice is not in group lp, which may open /dev/parport0; mend: "
                     "sudo adduser alice lp, then log out and in",
                     PortProblem{PortProblem::Cause::NotInGroup, "/dev/parport0", "lp", "alice"}}));
        // 300h belongs to no listed port, so its reason is the missing capability and not the
        // group.
        QCOMPARE(opened.port->RouteOf(0x300).kind, PortRoute::Kind::Refused);
        QVERIFY(opened.port->RouteOf(0x300).refusal.find("cap_sys_rawio") != std::string::npos);
    }

    void noRawIoIsNamed() {
        proc->List(0, 0x378);
        files->Add("/dev/parport0");
        // The returned port is dropped at once, as only the notes matter here. The listed port
        // opened, so this is the single note.
        Open(false);
        QCOMPARE(notes, std::vector<std::string>{
                            "no raw port I/O for addresses outside the listed ports: raw port I/O "
                            "needs cap_sys_rawio, which /usr/bin/velmara does not have; mend: "
                            "sudo setcap cap_sys_rawio+ep /usr/bin/velmara"});
    }

    // EIO and ENODEV mean the device went away; other failures are a refusal.
    void failedAccess_data() {
        QTest::addColumn<int>("error");
        QTest::addColumn<bool>("gone");
        QTest::newRow("EIO") << EIO << true;
        QTest::newRow("ENODEV") << ENODEV << true;
        QTest::newRow("EINVAL") << EINVAL << false;
    }
    void failedAccess() {
        QFETCH(int, error);
        QFETCH(bool, gone);
        proc->List(0, 0x378);
        files->Add("/dev/parport0");
        auto port = Open(false);
        // Set after opening, so the claim succeeds and the failure meets the write itself.
        files->FailAccesses("/dev/parport0", error);
        try {
            port->PortOut(0x378, 1);
            QFAIL("the write went through");
        } catch (const PortGone&) {
            QVERIFY(gone);
        } catch (const PortError&) {
            QVERIFY(!gone);
        }
    }

    // The system's own calls, on files that every machine has: what they
    // give back is what the layer expects of the driver.
    void systemFiles() {
        SystemParportFiles system;
        // Failures come back as negative errno values, not as -1 with errno set; the fake's error
        // codes stand for the same values.
        QCOMPARE(system.Open("/nonexistent/parport0"), -ENOENT);
        const int fd = system.Open("/dev/null");
        QVERIFY(fd >= 0);
        uint8_t status = 0;
        // /dev/null opens like a device but does not know the driver's requests, so the ioctl
        // gives ENOTTY.
        QCOMPARE(system.Ioctl(fd, PPRSTATUS, &status), -ENOTTY);
        system.Close(fd);
        try {
            // Opening succeeds and the claim is what fails, so the constructor throws with the
            // system's text for ENOTTY.
            PpdevPort port(std::make_shared<SystemParportFiles>(), "/dev/null", 0x378);
            QFAIL("/dev/null was claimed");
        } catch (const std::runtime_error& error) {
            QCOMPARE(error.what(),
                     "/dev/null: cannot claim the port: Inappropriate ioctl for device");
        }
    }

    // Listed ports come from parportN folders only, in number order.
    void listsPortsByNumber() {
        // Added as 10 and then 2. Neither the order of adding nor a sort by name, where
        // "parport10" comes before "parport2", would give the expected 2, 10.
        proc->List(10, 0x278);
        proc->List(2, 0x3BC);
        // A folder beside the ports' own whose name is not parportN; it must yield no entry.
        QDir().mkpath(QString::fromStdString(proc->Root()) + "/sys/dev/parport/default");
        QCOMPARE(ListedParports(proc->Root()),
                 (std::vector<ListedParport>{{2, 0x3BC}, {10, 0x278}}));
    }
};

QTEST_APPLESS_MAIN(TestPpdev)
#include "tst_ppdev.moc"
