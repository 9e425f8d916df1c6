#include <QTest>

#include "FakeParportFiles.h"
#include "output/OutputTarget.h"
#include "port/OpenPorts.h"
#include "port/ParportList.h"
#include "port/PortDiagnosis.h"
#include "port/SimulatedPortIo.h"
#include "texts/PortProblemText.h"

Q_DECLARE_METATYPE(std::optional<OutputTarget>)

namespace {

const std::vector<ListedParport> kTodaysPorts{{0, 0x378}, {1, 0xD010}, {2, 0}};

}  // namespace

// Which port a text names, which ports take the printer handshake, and why a
// port cannot be reached, over a system tree of a test's own.
class TestPortDiagnosis : public QObject {
    Q_OBJECT

    std::unique_ptr<FakeProc> proc;

    // The fake tree on a processor that has no I/O address space, as arm64.
    SystemView WithoutPortSpace() const {
        SystemView view = proc->View();
        view.portSpace = false;
        return view;
    }

    // The diagnosis of one situation, set up on the fake tree.
    PortProblem Diagnose(const QString& situation) {
        const SystemView view = proc->View();
        if (situation == "ppdev not loaded") return DiagnoseOpen(view, 0, ENOENT);
        if (situation == "not in the group") {
            proc->AddDevice(0, "lp", "bob");
            return DiagnoseOpen(view, 0, EACCES);
        }
        if (situation == "group not in this login") {
            proc->AddDevice(0, "lp", "bob,alice");
            return DiagnoseOpen(view, 0, EACCES);
        }
        if (situation == "held by lp") {
            proc->Hold(0, "lp");
            return DiagnoseClaim(view, 0, ENXIO);
        }
        if (situation == "held by another program") {
            proc->Hold(0, "ppdev0");
            return DiagnoseClaim(view, 0, EBUSY);
        }
        const bool locked = situation.contains("lockdown");
        proc->Write(proc->FilePath("sys/kernel/security/lockdown"),
                    locked ? "none [integrity] confidentiality\n" : "[none] integrity\n");
        if (situation.startsWith("no I/O ports"))
            return DiagnoseRaw(WithoutPortSpace(), "Function not implemented");
        return DiagnoseRaw(view, "Operation not permitted");
    }

private slots:
    void init() { proc = std::make_unique<FakeProc>(); }

    // Every cause with its reason and mend, in English for the command line
    // and in the window's words.
    void causes_data() {
        QTest::addColumn<QString>("situation");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("russian");
        QTest::newRow("ppdev not loaded")
            << "ppdev not loaded"
            << "/dev/parport0 does not exist: the kernel's ppdev driver is not loaded; mend: sudo "
               "modprobe ppdev"
            << "/dev/parport0 нет: драйвер ppdev не загружен; исправить: sudo modprobe ppdev";
        QTest::newRow("not in the group")
            << "not in the group"
            << "user alice is not in group lp, which may open /dev/parport0; mend: sudo adduser "
               "alice lp, then log out and in"
            << "пользователь alice не в группе lp, которой открыт /dev/parport0; исправить: sudo "
               "adduser alice lp, затем выйти из системы и войти снова";
        QTest::newRow("group not in this login")
            << "group not in this login"
            << "this login does not have group lp yet, which may open /dev/parport0 (the user "
               "joined it since logging in); mend: log out and in again"
            << "группа lp, которой открыт /dev/parport0, ещё не действует: пользователь вошёл в "
               "неё после входа в систему; исправить: выйти из системы и войти снова";
        QTest::newRow("held by lp")
            << "held by lp"
            << "the printer driver lp holds /dev/parport0; mend: sudo rmmod lp; the line "
               "'blacklist lp' in /etc/modprobe.d/no-lp.conf keeps it away after a restart (and "
               "lp out of /etc/modules)"
            << "/dev/parport0 занят драйвером принтера lp; исправить: sudo rmmod lp; строка "
               "«blacklist lp» в /etc/modprobe.d/no-lp.conf не даст ему загрузиться после "
               "перезапуска (и убрать lp из /etc/modules)";
        QTest::newRow("held by another program")
            << "held by another program"
            << "another program or driver holds /dev/parport0 (ppdev0); mend: end that program "
               "(sudo fuser -v /dev/parport0 names it)"
            << "/dev/parport0 занят другой программой или драйвером (ppdev0); исправить: "
               "завершить ту программу (её назовёт sudo fuser -v /dev/parport0)";
        QTest::newRow("lockdown")
            << "lockdown"
            << "the kernel is in lockdown (integrity): raw port I/O is impossible under this "
               "boot; mend: use a port the kernel lists (velmara --ports)"
            << "ядро в режиме lockdown (integrity): прямой ввод-вывод невозможен в этой "
               "загрузке; исправить: взять порт из списка ядра (velmara --ports)";
        // Nothing grants what the processor does not have, not even a boot
        // without lockdown.
        for (const char* row : {"no I/O ports", "no I/O ports, in lockdown"})
            QTest::newRow(row)
                << row
                << "this processor has no I/O ports: raw port I/O does not exist here; mend: use "
                   "a parport the kernel lists (a USB cable, say) through ppdev (velmara --ports)"
                << "у этого процессора нет портов ввода-вывода: прямого ввода-вывода здесь нет; "
                   "исправить: взять параллельный порт из списка ядра (например, USB-кабель) "
                   "через ppdev (velmara --ports)";
        QTest::newRow("no capability")
            << "no capability"
            << "raw port I/O needs cap_sys_rawio, which /usr/bin/velmara does not have; mend: "
               "sudo setcap cap_sys_rawio+ep /usr/bin/velmara"
            << "прямому вводу-выводу нужна cap_sys_rawio, её нет у /usr/bin/velmara; исправить: "
               "sudo setcap cap_sys_rawio+ep /usr/bin/velmara";
    }
    void causes() {
        QFETCH(QString, situation);
        QFETCH(QString, english);
        QFETCH(QString, russian);
        const PortProblem problem = Diagnose(situation);
        QCOMPARE(QString::fromStdString(ProblemText(problem)), english);
        QCOMPARE(PortProblemText(problem), russian);
    }

    // A hexadecimal address as ever, or a listed port by name in any case:
    // its base, or the port itself where it has none.
    void portText_data() {
        using Output = std::optional<OutputTarget>;
        QTest::addColumn<QString>("text");
        QTest::addColumn<Output>("output");
        QTest::newRow("hex") << "300" << Output(IoBase{0x300, false});
        QTest::newRow("listed base") << "D010" << Output(IoBase{0xD010, true});
        QTest::newRow("name of a listed base") << "parport1" << Output(IoBase{0xD010, true});
        QTest::newRow("name without an address, upper case") << "PARPORT2" << Output(OutputName{2});
        QTest::newRow("name with blanks") << " Parport2 " << Output(OutputName{2});
        QTest::newRow("name not listed") << "parport5" << Output();
        QTest::newRow("no number") << "parport" << Output();
        QTest::newRow("signed number") << "parport+1" << Output();
        QTest::newRow("trailing text") << "parport1x" << Output();
        QTest::newRow("another name") << "lpt1" << Output();
        QTest::newRow("above FFFFh") << "10000" << Output();
    }
    void portText() {
        QFETCH(QString, text);
        QFETCH(std::optional<OutputTarget>, output);
        QCOMPARE(OutputOfText(text.toStdString(), kTodaysPorts), output);
    }

    // The standard bases whether listed or not, and every listed port's
    // address; any other address is a port bank.
    void printerHandshake_data() {
        QTest::addColumn<int>("address");
        QTest::addColumn<bool>("printer");
        QTest::newRow("378h, listed") << 0x378 << true;
        QTest::newRow("3BCh, not listed") << 0x3BC << true;
        QTest::newRow("PCIe card's base, listed") << 0xD010 << true;
        QTest::newRow("4 times the number of a port without an address") << 8 << false;
        QTest::newRow("PCIe card's base, not listed") << 0xDC00 << false;
        QTest::newRow("inside a listed port") << 0xD011 << false;
        QTest::newRow("board at 300h") << 0x300 << false;
    }
    void printerHandshake() {
        QFETCH(int, address);
        QFETCH(bool, printer);
        QCOMPARE(TakesPrinterHandshake(uint16_t(address), kTodaysPorts), printer);
    }

    // A port without an address takes the handshake by its name.
    void namedOutputTakesPrinterHandshake() {
        QVERIFY(TakesPrinterHandshake(OutputTarget(OutputName{2})));
        QVERIFY(!TakesPrinterHandshake(OutputTarget(IoBase{0x300, false})));
    }

    // A port without an address is listed with base 0.
    void listsPortsWithoutAddress() {
        proc->List(1, 0xD010);
        proc->List(0, 0);
        QCOMPARE(ListedParports(proc->Root()), (std::vector<ListedParport>{{0, 0}, {1, 0xD010}}));
    }

    // With raw port I/O granted, a listed port that another holds, or one
    // without an address, is still refused: raw port I/O never writes behind
    // a driver's back, and a port without an address is reached by its name
    // through its device alone.
    void rawIoNeverReachesHeldOrAddresslessPorts_data() {
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("base");
        QTest::addColumn<bool>("held");
        QTest::addColumn<bool>("rawReaches");
        QTest::newRow("lp registered, ppdev not loaded") << 0 << 0x378 << true << false;
        QTest::newRow("free, ppdev not loaded") << 0 << 0x378 << false << true;
        QTest::newRow("no address, ppdev not loaded") << 2 << 0 << false << false;
    }
    void rawIoNeverReachesHeldOrAddresslessPorts() {
        QFETCH(int, number);
        QFETCH(int, base);
        QFETCH(bool, held);
        QFETCH(bool, rawReaches);
        proc->List(number, uint16_t(base));
        if (held) proc->Hold(number, "lp");
        QStringList trace;
        auto raw = std::make_unique<FakeRawIo>();
        FakeRawIo* rawSeen = raw.get();
        OpenedPorts opened = OpenPorts({std::make_shared<FakeParportFiles>(trace),
                                        ListedParports(proc->Root()),
                                        {std::move(raw), {}},
                                        proc->View()});
        const OutputTarget output =
            base ? OutputTarget(IoBase{uint16_t(base), true}) : OutputName{uint8_t(number)};
        const PortRoute route = RouteToOutput(*opened.port, output);
        QCOMPARE(route.kind, rawReaches ? PortRoute::Kind::Raw : PortRoute::Kind::Refused);
        QCOMPARE(route.problem->cause, PortProblem::Cause::PpdevNotLoaded);
        const auto write = [&] {
            if (base)
                opened.port->PortOut(uint16_t(base), 1);
            else
                opened.port->OutputOut(OutputName{uint8_t(number)}, 0, 1);
        };
        if (rawReaches)
            write();
        else
            QVERIFY_THROWS_EXCEPTION(PortRefused, write());
        QCOMPARE(rawSeen->takeLog().size(), rawReaches ? 1u : 0u);
    }

    // Without I/O space, a port bank's address is refused for that reason,
    // while a port the kernel lists still goes through its device.
    void routesWithoutPortSpace() {
        proc->List(0, 0);
        QStringList trace;
        auto files = std::make_shared<FakeParportFiles>(trace);
        files->Add("/dev/parport0");
        OpenedPorts opened = OpenPorts({files,
                                        ListedParports(proc->Root()),
                                        {nullptr, "Function not implemented"},
                                        WithoutPortSpace(),
                                        false});
        QCOMPARE(opened.port->RouteOfOutput(OutputName{0}).kind, PortRoute::Kind::Ppdev);
        const PortRoute bank = opened.port->RouteOf(0x300);
        QCOMPARE(bank.kind, PortRoute::Kind::Refused);
        QCOMPARE(bank.problem->cause, PortProblem::Cause::NoPortSpace);
        QVERIFY_THROWS_EXCEPTION(PortRefused, opened.port->PortOut(0x300, 1));
    }

    // Where no way to a port is open, the simulated device stands for the
    // ports the kernel lists: a card's base plays the printer handshake there
    // as it would on the machine.
    void simulationStandsForListedPorts() {
        proc->List(0, 0xD010);
        QStringList trace;
        OpenedPorts opened = OpenPorts({std::make_shared<FakeParportFiles>(trace),
                                        ListedParports(proc->Root()),
                                        {nullptr, "Operation not permitted"},
                                        proc->View()});
        QCOMPARE(opened.port->RouteOf(0xD010).kind, PortRoute::Kind::Simulated);
        QVERIFY(TakesPrinterHandshake(0xD010, opened.port->Parports()));
    }
};

QTEST_MAIN(TestPortDiagnosis)
#include "tst_portdiagnosis.moc"
