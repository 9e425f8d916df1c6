#include <QTest>

#include "FakeGpioCalls.h"
#include "gpio/GpioLineText.h"
#include "gpio/GpioPortIo.h"
#include "headless/PortDoctor.h"
#include "output/ByteWriter.h"
#include "output/OutputTarget.h"
#include "port/PrinterPort.h"
#include "port/SimulatedPortIo.h"

Q_DECLARE_METATYPE(GpioRefusal)

namespace {

void NoWait(uint32_t) {}

using Offsets = std::vector<unsigned>;

GpioRefusal Refused(GpioRefusal::Cause cause, std::string text = {}, std::string group = {},
                    unsigned line = 0, std::string consumer = {}) {
    return {cause, std::move(text), std::move(group), line, std::move(consumer)};
}

Offsets OffsetsOf(const GpioLineSet& set) {
    return {set.offsets.begin(), set.offsets.end()};
}

}  // namespace

class TestGpio : public QObject {
    Q_OBJECT

    std::shared_ptr<FakeGpioCalls> calls;
    SimulatedPortIo* simulated = nullptr;
    std::unique_ptr<GpioPortIo> port;

    // The output that a Port text names through the port.
    OutputName Named(const char* text) {
        const std::optional<OutputTarget> output = OutputOfText(text, {}, {}, port.get());
        if (!output) throw std::runtime_error(std::string("no output: ") + text);
        return std::get<OutputName>(*output);
    }

private slots:
    void init() {
        calls = std::make_shared<FakeGpioCalls>(PiAndPl061Chips());
        auto inner = std::make_unique<SimulatedPortIo>();
        simulated = inner.get();
        port = std::make_unique<GpioPortIo>(std::move(inner), calls);
    }

    // The chip and the line offsets for D0 to D7 that each Port text names
    // among a Raspberry Pi's header and a PL061; none for an invalid text.
    void portText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("chip");
        QTest::addColumn<Offsets>("offsets");
        const Offsets pl061{0, 1, 2, 3, 4, 5, 6, 7};
        const Offsets wiring{17, 18, 27, 22, 23, 24, 25, 4};
        QTest::newRow("offsets") << "gpiochip0:17,18,27,22,23,24,25,4"
                                 << "gpiochip0" << wiring;
        QTest::newRow("line names")
            << "gpiochip0:GPIO17,GPIO18,GPIO27,GPIO22,GPIO23,GPIO24,GPIO25,GPIO4"
            << "gpiochip0" << wiring;
        QTest::newRow("names and offsets mixed") << "gpiochip0:GPIO17,18,GPIO27,22,23,24,25,GPIO4"
                                                 << "gpiochip0" << wiring;
        QTest::newRow("a chip of eight alone") << "gpiochip1"
                                               << "gpiochip1" << pl061;
        QTest::newRow("in any case") << "GPIOCHIP1"
                                     << "gpiochip1" << pl061;
        QTest::newRow("by label") << "gpio:pinctrl-bcm2711:17,18,27,22,23,24,25,4"
                                  << "gpiochip0" << wiring;
        QTest::newRow("by label, a chip of eight alone") << "gpio:9030000.pl061"
                                                         << "gpiochip1" << pl061;
        QTest::newRow("lines in another order") << "gpiochip1:7,6,5,4,3,2,1,0"
                                                << "gpiochip1" << Offsets{7, 6, 5, 4, 3, 2, 1, 0};
        QTest::newRow("a chip of 58 alone") << "gpiochip0"
                                            << "" << Offsets{};
        QTest::newRow("an offset past the chip's lines") << "gpiochip1:0,1,2,3,4,5,6,8"
                                                         << "" << Offsets{};
        QTest::newRow("a name the chip lacks")
            << "gpiochip0:GPIO17,GPIO18,GPIO27,GPIO22,GPIO23,GPIO24,GPIO25,GPIO99"
            << "" << Offsets{};
        QTest::newRow("a name in another case")
            << "gpiochip0:gpio17,GPIO18,GPIO27,GPIO22,GPIO23,GPIO24,GPIO25,GPIO4"
            << "" << Offsets{};
        QTest::newRow("seven lines") << "gpiochip1:0,1,2,3,4,5,6"
                                     << "" << Offsets{};
        QTest::newRow("nine lines") << "gpiochip0:0,1,2,3,4,5,6,7,8"
                                    << "" << Offsets{};
        QTest::newRow("a line twice") << "gpiochip1:0,1,2,3,4,5,6,6"
                                      << "" << Offsets{};
        QTest::newRow("an empty line") << "gpiochip1:0,1,2,3,4,5,6,"
                                       << "" << Offsets{};
        QTest::newRow("no lines after the colon") << "gpiochip1:"
                                                  << "" << Offsets{};
        QTest::newRow("a chip not there") << "gpiochip7"
                                          << "" << Offsets{};
        QTest::newRow("a chip's number spelt otherwise") << "gpiochip01"
                                                         << "" << Offsets{};
        QTest::newRow("a label not there") << "gpio:pinctrl-bcm2835"
                                           << "" << Offsets{};
        QTest::newRow("no label") << "gpio:"
                                  << "" << Offsets{};
        QTest::newRow("a negative offset") << "gpiochip1:-1,1,2,3,4,5,6,7"
                                           << "" << Offsets{};
    }
    void portText() {
        QFETCH(QString, text);
        QFETCH(QString, chip);
        QFETCH(Offsets, offsets);
        const std::optional<GpioLineSet> set =
            GpioLineSetOfText(text.toStdString(), PiAndPl061Chips());
        const std::optional<OutputTarget> output =
            OutputOfText(text.toStdString(), {}, {}, port.get());
        QCOMPARE(bool(output), !chip.isEmpty());
        QCOMPARE(bool(set), !chip.isEmpty());
        if (!set) return;
        QCOMPARE(QString::fromStdString(set->chip), chip);
        QCOMPARE(OffsetsOf(*set), offsets);
        QVERIFY(std::get<OutputName>(*output).IsGpio());
        QVERIFY(!TakesPrinterHandshake(*output));
    }

    // A chip the program may not open still takes a text of offsets, so
    // that the request can tell why it is refused; its lines are unknown.
    void aChipNotOpenedTakesOffsets() {
        const GpioChip refused{"gpiochip2", {}, {}, Refused(GpioRefusal::Cause::NoPermission)};
        QVERIFY(GpioLineSetOfText("gpiochip2:0,1,2,3,4,5,6,7", {refused}));
        QVERIFY(!GpioLineSetOfText("gpiochip2", {refused}));
        QVERIFY(!GpioLineSetOfText("gpiochip2:GPIO0,1,2,3,4,5,6,7", {refused}));
    }

    // Each text names its line set once, however often it is typed.
    void aLineSetKeepsItsPlace() {
        const OutputName wiring = Named("gpiochip0:17,18,27,22,23,24,25,4");
        const OutputName pl061 = Named("gpiochip1");
        QVERIFY(wiring != pl061);
        QCOMPARE(Named("gpio:pinctrl-bcm2711:GPIO17,18,27,22,23,24,25,4"), wiring);
        QCOMPARE(Named("gpio:9030000.pl061"), pl061);
    }

    void noChipNoGpioOutput() {
        QVERIFY(!OutputOfText("gpiochip1", {}, {}));
        SimulatedPortIo bare;
        QVERIFY(!OutputOfText("gpiochip1", {}, {}, &bare));
    }

    // Each byte sets all eight lines in one call, requested as outputs once,
    // with no handshake: no register but the lines is touched.
    void bytesSetAllEightLinesInOneCall_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("Raspberry Pi wiring") << "gpiochip0:17,18,27,22,23,24,25,4";
        QTest::newRow("PL061") << "gpiochip1";
    }
    void bytesSetAllEightLinesInOneCall() {
        QFETCH(QString, text);
        PortSelection selection;
        ByteWriter writer(*port, selection, &NoWait);
        writer.Busy = true;
        writer.Ack = true;
        writer.Output = OutputTarget(Named(text.toUtf8().constData()));
        const std::vector<uint8_t> bytes{0x01, 0x80, 0x00, 0xFF, 0x5A};
        for (uint8_t value : bytes) writer.WriteByte(value);
        QCOMPARE(calls->sets, bytes);
        QCOMPARE(calls->requests.size(), size_t(1));
        QVERIFY(calls->requests[0].output);
        QCOMPARE(calls->requests[0].set, *GpioLineSetOfText(text.toStdString(), PiAndPl061Chips()));
        QCOMPARE(writer.SentCount.load(), uint32_t(bytes.size()));
        QVERIFY(simulated->takeLog().empty());
    }

    // Reading requests the lines as inputs and reads all eight; a write
    // after it turns them back to outputs.
    void readModeReadsTheLinesAsInputs() {
        const OutputName lines = Named("gpiochip1");
        calls->inputs = 0xA5;
        QCOMPARE(port->OutputIn(lines, kDataRegister), uint8_t(0xA5));
        QCOMPARE(port->OutputIn(lines, kDataRegister), uint8_t(0xA5));
        QCOMPARE(calls->requests.size(), size_t(1));
        QVERIFY(!calls->requests[0].output);
        port->OutputOut(lines, kDataRegister, 0x0F);
        QCOMPARE(calls->requests.size(), size_t(2));
        QVERIFY(calls->requests[1].output);
        QCOMPARE(calls->held, 1);
    }

    // Released, the lines go back to the kernel; the next access requests
    // them again. The end of the port releases them as well.
    void linesReleasedAndRequestedAgain() {
        const OutputName lines = Named("gpiochip1");
        port->OutputOut(lines, kDataRegister, 1);
        QCOMPARE(calls->held, 1);
        port->ReleaseOutputs();
        QCOMPARE(calls->held, 0);
        port->OutputOut(lines, kDataRegister, 2);
        QCOMPARE(calls->held, 1);
        QCOMPARE(calls->requests.size(), size_t(2));
        port.reset();
        QCOMPARE(calls->held, 0);
    }

    void aLineSetHasNoRegisterButItsLines() {
        const OutputName lines = Named("gpiochip1");
        QVERIFY_THROWS_EXCEPTION(PortError, port->OutputOut(lines, kControlRegister, 0x0B));
        QVERIFY_THROWS_EXCEPTION(PortError, port->OutputIn(lines, kStatusRegister));
        QVERIFY_THROWS_EXCEPTION(PortError,
                                 port->OutputOut({0, OutputName::Kind::Gpio, 9}, kDataRegister, 1));
    }

    void aChipGoneEndsThePlay() {
        const OutputName lines = Named("gpiochip1");
        port->OutputOut(lines, kDataRegister, 1);
        calls->gone = true;
        QVERIFY_THROWS_EXCEPTION(PortGone, port->OutputOut(lines, kDataRegister, 2));
        QVERIFY_THROWS_EXCEPTION(PortGone, port->OutputIn(lines, kDataRegister));
    }

    // The route names the chip and the lines, and asks for them as inputs,
    // which drive nothing.
    void routeNamesTheLines() {
        const PortRoute route = port->RouteOfOutput(Named("gpiochip0:17,18,27,22,23,24,25,4"));
        QCOMPARE(route.kind, PortRoute::Kind::Gpio);
        QCOMPARE(route.device,
                 "gpiochip0 (pinctrl-bcm2711) lines GPIO17, GPIO18, GPIO27, GPIO22, GPIO23, "
                 "GPIO24, GPIO25, GPIO4");
        QCOMPARE(calls->requests.size(), size_t(1));
        QVERIFY(!calls->requests[0].output);
        QCOMPARE(calls->held, 0);
        QCOMPARE(WayName(route),
                 "GPIO character device, gpiochip0 (pinctrl-bcm2711) lines GPIO17, GPIO18, "
                 "GPIO27, GPIO22, GPIO23, GPIO24, GPIO25, GPIO4");
    }

    // Why lines are refused and the mend, as the route, the doctor and an
    // access's error all say it; a refusal stands until the lines are
    // released, then they are asked for again.
    void refusals_data() {
        QTest::addColumn<GpioRefusal>("refusal");
        QTest::addColumn<QString>("text");
        using Cause = GpioRefusal::Cause;
        QTest::newRow("no permission, a group's node (Raspberry Pi OS)")
            << Refused(Cause::NoPermission, "Permission denied", "gpio")
            << "no permission to open /dev/gpiochip1, which is group gpio's: add the user to "
               "it with 'sudo usermod -aG gpio USER', then log in again";
        QTest::newRow("no permission, root's node (Debian)")
            << Refused(Cause::NoPermission, "Permission denied", "")
            << "no permission to open /dev/gpiochip1, which is root's alone; the package's udev "
               "rule 60-velmara-gpio.rules gives the user at the seat access to GPIO chips: "
               "install it, then run 'sudo udevadm trigger'";
        QTest::newRow("a line held by a consumer")
            << Refused(Cause::Held, "Device or resource busy", "", 3, "PWR")
            << "line 3 of gpiochip1 is held by PWR; free it from that consumer or name other "
               "lines";
        QTest::newRow("a line held by a consumer without a name")
            << Refused(Cause::Held, "Device or resource busy", "", 5, "")
            << "line 5 of gpiochip1 is held by another consumer; free it from that consumer or "
               "name other lines";
        QTest::newRow("gone") << Refused(Cause::Gone, "No such device")
                              << "the GPIO chip went away";
        QTest::newRow("the system's own words")
            << Refused(Cause::Other, "Invalid argument") << "Invalid argument";
    }
    void refusals() {
        QFETCH(GpioRefusal, refusal);
        QFETCH(QString, text);
        calls->refusals["gpiochip1"] = refusal;
        const OutputName lines = Named("gpiochip1");
        const PortRoute route = port->RouteOfOutput(lines);
        QCOMPARE(route.kind, PortRoute::Kind::Refused);
        QCOMPARE(QString::fromStdString(route.refusal), text);
        try {
            port->OutputOut(lines, kDataRegister, 1);
            QFAIL("refused lines took a byte");
        } catch (const PortError& error) {
            QCOMPARE(QString::fromUtf8(error.what()), "No access to GPIO line set 1: " + text);
        }
        calls->refusals.clear();
        port->ReleaseOutputs();
        port->OutputOut(lines, kDataRegister, 1);
        QCOMPARE(calls->sets, std::vector<uint8_t>{1});
    }

    // The text of --ports for the chips: each with its lines, the lines held
    // with their consumer, and the Port text that picks it; a chip the user
    // may not open with the mend.
    void doctorListsTheChips() {
        std::vector<GpioChip> chips = PiAndPl061Chips();
        chips[0].lines.resize(10);
        chips.push_back({"gpiochip2", {}, {}, Refused(GpioRefusal::Cause::NoPermission)});
        QCOMPARE(QString::fromStdString(GpioChipsText(chips)),
                 "gpiochip0: /dev/gpiochip0, label pinctrl-bcm2711, 10 lines\n"
                 "  lines: 0 GPIO0, 1 GPIO1, 2 GPIO2, 3 GPIO3, 4 GPIO4, 5 GPIO5, 6 GPIO6, "
                 "7 GPIO7, 8 GPIO8, 9 GPIO9\n"
                 "  held: line 4 GPIO4 by onewire@0\n"
                 "  port text: gpiochip0:GPIO0,GPIO1,GPIO2,GPIO3,GPIO5,GPIO6,GPIO7,GPIO8\n"
                 "gpiochip1: /dev/gpiochip1, label 9030000.pl061, 8 lines\n"
                 "  lines: 0, 1, 2, 3, 4, 5, 6, 7\n"
                 "  held: line 3 by PWR\n"
                 "  port text: gpiochip1\n"
                 "gpiochip2: /dev/gpiochip2, refused: no permission to open /dev/gpiochip2, "
                 "which is root's alone; the package's udev rule 60-velmara-gpio.rules gives "
                 "the user at the seat access to GPIO chips: install it, then run 'sudo udevadm "
                 "trigger'\n");
    }
};

QTEST_APPLESS_MAIN(TestGpio)
#include "tst_gpio.moc"
