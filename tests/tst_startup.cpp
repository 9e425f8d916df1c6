/*
 * Drives the main window through start, calibration, address changes and close, against a recorded
 * port and a clock the tests control. A test sets tickStep, processorShare or the port's refusal,
 * makes a form, then compares its state, the messages and port.takeLog(), which hands over the
 * accesses since the last call. The start runs in a fixed order: calibrate, initialise printer
 * ports 0 to 2, send the byte 0. A step that ends in a message cuts the start off there. Measured
 * speeds here follow 10000 / tickStep, so 16 gives 625 and 10 gives 1000.
 */
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QSpinBox>
#include <QTimer>

#include "FormFixture.h"
#include "app/controls/RadioGroup.h"

namespace {
// Stands for an empty std::optional in the int column of a data table. No uint16_t has this value,
// while 0 would not do, because the text "0" is a valid address.
constexpr int kNoAddress = -1;
}  // namespace

// QObject has to be the first base for moc. Qt Test runs all tests on this one object, so the
// fixture's state passes from one test to the next unless init() resets it.
class TestStartup : public QObject, FormFixture {
    Q_OBJECT

    static QString Status(TForm1& form) {
        return Child<QWidget>(form, "StatusBar1")->findChildren<QLabel*>().back()->text();
    }
    // Plays forward on the UI thread until every byte of the cycle has had
    // its turn, then stops.
    static void PlayOnePass(TForm1& form) {
        // A set, because the timer may see one offset several times and miss another. Playback
        // then goes round the cycle again until as many different offsets are seen as NBytes says,
        // 3 for a cycle of three bytes.
        QSet<int32_t> played;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, &form, [&] {
            played << form.Cursor().CycleOffset;
            if (played.size() == Child<QSpinBox>(form, "NBytes")->value()) Click(form, "StopBtn");
        });
        // The timer must run before the click: playback happens inside the click on ForwardBtn,
        // and the timer's click on StopBtn is what ends it. The lambda holds `played` by
        // reference, so it relies on this function not returning earlier.
        watch.start(1);
        Click(form, "ForwardBtn");
    }
    static void ReadBack(TForm1& form) {
        SelectPortMode(form, 2);
        Child<QCheckBox>(form, "CheckBox12")->click();
    }

private slots:
    // Runs before each test and each data row. The log is emptied too, since the previous test's
    // form may have reached the port after that test last took it.
    void init() {
        messages.clear();
        port.setRefused(false);
        tickStep = 16;
        processorShare = 1;
        port.takeLog();
    }

    void startupCalibratesInitialisesAndWritesZero() {
        auto form = MakeForm();
        QVERIFY(messages.isEmpty());
        QCOMPARE(form->PortAddr(), 0x378);
        QCOMPARE(form->LoopsPerUs(), 625);
        QCOMPARE(Child<QLabel>(*form, "Speed")->text(), QStringLiteral("625"));
        QCOMPARE(form->SentCount(), 1u);
        // The comparison fixes the order as well: three initialisations, then the byte 0 as a
        // status read, a data write, a data read and two control writes, eight entries in all.
        QCOMPARE(port.takeLog(),
                 (std::vector<PortAccess>{Init(0), Init(1), Init(2), In(0x379, 0x80), Out(0x378, 0),
                                          In(0x378, 0), Out(0x37A, 0x0A), Out(0x37A, 0x0B)}));
        QVERIFY(form->isHidden());
        QVERIFY(Child<QCheckBox>(*form, "Port7Mode")->isChecked());
        QVERIFY(Child<QPushButton>(*form, "CalibrateBtn")->isEnabled());
    }

    // The printer ports are initialised at start-up whatever the base; the
    // byte 0 then goes out by the base's own path, and nowhere when the text
    // is no address (-1 below).
    void startupInitialisesPrinterPortsForEveryBase_data() {
        QTest::addColumn<QString>("portText");
        QTest::addColumn<int>("base");
        QTest::newRow("seven-port base") << "300" << 0x300;
        QTest::newRow("invalid text") << "zz" << -1;
        QTest::newRow("another printer base") << "3BC" << 0x3BC;
    }
    void startupInitialisesPrinterPortsForEveryBase() {
        QFETCH(QString, portText);
        QFETCH(int, base);
        QFile settings(SettingsFile());
        QVERIFY(settings.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // No speed is stored, so these starts calibrate as well. The form has to be made with
        // MakeFormKeepingSettings() to read this text.
        settings.write(QStringLiteral("[TForm1]\r\nPort_Text=%1\r\n").arg(portText).toLatin1());
        settings.close();
        auto form = MakeFormKeepingSettings();
        QCOMPARE(form->PortAddr(),
                 base < 0 ? std::nullopt : std::optional<uint16_t>(uint16_t(base)));
        std::vector<PortAccess> expected{Init(0), Init(1), Init(2)};
        // Base 3BC takes the same handshake as 378, with status at base + 1 = 3BD and control at
        // base + 2 = 3BE. Base 300 gets seven writes of 0 to the one address, and -1 adds nothing
        // to the three initialisations.
        if (base == 0x3BC)
            expected.insert(expected.end(), {In(0x3BD, 0x80), Out(0x3BC, 0), In(0x3BC, 0),
                                             Out(0x3BE, 0x0A), Out(0x3BE, 0x0B)});
        else if (base >= 0)
            expected.insert(expected.end(), 7, Out(uint16_t(base), 0));
        QCOMPARE(port.takeLog(), expected);
        QVERIFY(messages.isEmpty());
    }

    // The division error comes before the ports are touched, hence the empty log, no byte sent and
    // the speed still at the design's 1000.
    void calibrationMeasuringNothingStopsStartup() {
        tickStep = 0;
        auto form = MakeForm();
        QCOMPARE(messages, QStringList{"Division by zero"});
        QVERIFY(port.takeLog().empty());
        QCOMPARE(form->LoopsPerUs(), 1000);
        QCOMPARE(form->SentCount(), 0u);
        QCOMPARE(Child<QLabel>(*form, "Speed")->text(), QStringLiteral("1000"));
        QVERIFY(Child<QPushButton>(*form, "CalibrateBtn")->isEnabled());

        // The window goes on working.
        tickStep = 10;
        Click(*form, "CalibrateBtn");
        QCOMPARE(form->LoopsPerUs(), 1000);
        // The 1000 just measured equals the value kept after the error, so only a second step size
        // shows that the button really measures again.
        tickStep = 16;
        Click(*form, "CalibrateBtn");
        QCOMPARE(form->LoopsPerUs(), 625);
    }

    // Other programs hold half the processor throughout. The first start
    // keeps the design's speed, so that the next start calibrates again,
    // says why in red beside it, and goes on; the button then measures once
    // the machine is to itself, and a busy machine later keeps that value.
    void busyMachineKeepsTheSpeedAndSaysWhy() {
        const auto busy = [](int kept) {
            return QStringLiteral(
                       "Калибровка не удалась: другие программы занимали процессор все "
                       "5 с ! Задержки считаются по прежнему значению %1.")
                .arg(kept);
        };
        processorShare = 0.5;
        auto form = MakeForm();
        const auto* speed = Child<QLabel>(*form, "Speed");
        QCOMPARE(form->LoopsPerUs(), 1000);
        QCOMPARE(speed->text(), QStringLiteral("1000"));
        QCOMPARE(speed->toolTip(), busy(1000));
        QCOMPARE(speed->palette().color(QPalette::WindowText), QColor(Qt::red));
        // Unlike the division by zero, a busy machine does not end the start: the byte 0 still
        // goes out.
        QCOMPARE(form->SentCount(), 1u);
        QVERIFY(Child<QPushButton>(*form, "CalibrateBtn")->isEnabled());

        processorShare = 1;
        Click(*form, "CalibrateBtn");
        QCOMPARE(form->LoopsPerUs(), 625);
        QCOMPARE(speed->text(), QStringLiteral("625"));
        QCOMPARE(speed->toolTip(), QString());
        QCOMPARE(speed->palette().color(QPalette::WindowText),
                 form->palette().color(QPalette::WindowText));

        processorShare = 0.5;
        // A measurement accepted now would give 1000, so the 625 below shows that the busy result
        // was dropped.
        tickStep = 10;
        Click(*form, "CalibrateBtn");
        QCOMPARE(form->LoopsPerUs(), 625);
        QCOMPARE(speed->text(), QStringLiteral("625"));
        QCOMPARE(speed->toolTip(), busy(625));
        QVERIFY(messages.isEmpty());
    }

    // A first start on a busy machine stores the design's speed, and the
    // next start calibrates.
    void busyFirstStartCalibratesAgainNextTime() {
        processorShare = 0.5;
        // The temporary form closes and is destroyed within this statement, so its settings are
        // saved before the second form reads them.
        MakeForm()->close();
        processorShare = 1;
        const uint64_t before = tickUs;
        auto form = MakeFormKeepingSettings();
        QVERIFY(tickUs > before);
        QCOMPARE(form->LoopsPerUs(), 625);
        QCOMPARE(Child<QLabel>(*form, "Speed")->toolTip(), QString());
        QVERIFY(messages.isEmpty());
    }

    // Calibration is over when port 0 refuses, so the speed is already 625. The first refusal ends
    // the start: ports 1 and 2 add no messages and the byte 0 is not sent.
    void refusedPortStopsStartup() {
        port.setRefused(true);
        auto form = MakeForm();
        QCOMPARE(messages, QStringList{"No access to printer port 0: Operation not permitted"});
        QCOMPARE(form->LoopsPerUs(), 625);
        QCOMPARE(form->SentCount(), 0u);

        port.setRefused(false);
        Child<QLineEdit>(*form, "Port")->setText("3bc");
        QCOMPARE(form->PortAddr(), 0x3BC);
    }

    // The start measures 625, so the 1000 can only come from the button. The failed run after it
    // must leave that value alone and enable the button again.
    void calibrateButton() {
        auto form = MakeForm();
        tickStep = 10;
        Click(*form, "CalibrateBtn");
        QCOMPARE(form->LoopsPerUs(), 1000);
        QCOMPARE(Child<QLabel>(*form, "Speed")->text(), QStringLiteral("1000"));

        tickStep = 0;
        Click(*form, "CalibrateBtn");
        QCOMPARE(messages, QStringList{"Division by zero"});
        QCOMPARE(form->LoopsPerUs(), 1000);
        QVERIFY(Child<QPushButton>(*form, "CalibrateBtn")->isEnabled());
    }

    void portFollowsItsText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("address");
        QTest::addColumn<QString>("status");
        QTest::newRow("hex") << "3bc" << 0x3BC << "имитация";
        QTest::newRow("dollar") << "  $300" << 0x300 << "имитация";
        QTest::newRow("zero") << "0" << 0 << "имитация";
        QTest::newRow("invalid") << "378h" << kNoAddress << "Неверный адрес порта";
        QTest::newRow("empty") << "" << kNoAddress << "Неверный адрес порта";
        QTest::newRow("above FFFFh") << "10000" << kNoAddress << "Неверный адрес порта";
        // Cut to 16 bits, 1037A would become 37A, the control port of base 378, so the range must
        // be checked before any narrowing.
        QTest::newRow("a printer port above FFFFh")
            << "1037A" << kNoAddress << "Неверный адрес порта";
    }
    void portFollowsItsText() {
        QFETCH(QString, text);
        QFETCH(int, address);
        QFETCH(QString, status);
        auto form = MakeForm();
        QTest::keyClicks(Child<QLineEdit>(*form, "Port"), "x");  // typed, not only set
        Child<QLineEdit>(*form, "Port")->setText(text);
        const std::optional<uint16_t> base = form->PortAddr();
        QCOMPARE(base ? int(*base) : kNoAddress, address);
        QCOMPARE(Status(*form), status);
    }

    // An address text that is not one never reaches a port, as the base 0
    // it once stood for would have reached the DMA controller.
    void invalidAddressReachesNoPort_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("action");
        // Seven texts by five actions make 35 rows. Cut to 16 bits, "10000" would pass as 0 and
        // "FFFFFFFF" as FFFF.
        for (const char* text : {"", "   ", "0x378", "-1", "10000", "1037A", "FFFFFFFF"})
            for (const char* action : {"stop", "step", "play pass", "configuration", "read back"})
                QTest::addRow("\"%s\", %s", text, action) << text << action;
    }
    void invalidAddressReachesNoPort() {
        QFETCH(QString, text);
        QFETCH(QString, action);
        auto form = MakeForm();
        AddBytes(*form, {1, 2, 3});
        Child<QSpinBox>(*form, "NBytes")->setValue(3);
        Child<QLineEdit>(*form, "Port")->setText(text);
        // The start ran on a valid address and sent its own byte, so the count and the log are
        // taken afresh here.
        const uint32_t sentBefore = form->SentCount();
        port.takeLog();
        if (action == "stop") Click(*form, "StopBtn");
        if (action == "step") Click(*form, "NextBtn");
        // Playback must walk the cycle even with no port to write to: PlayOnePass() returns only
        // once three offsets have been seen.
        if (action == "play pass") PlayOnePass(*form);
        if (action == "configuration") Click(*form, "CheckBox10");
        if (action == "read back") ReadBack(*form);
        QVERIFY(port.takeLog().empty());
        QCOMPARE(form->SentCount(), sentBefore);
        QCOMPARE(Status(*form), QStringLiteral("Неверный адрес порта"));
        QVERIFY(messages.isEmpty());

        // A valid text and the ports are back.
        Child<QLineEdit>(*form, "Port")->setText("300");
        QCOMPARE(Status(*form), QStringLiteral("имитация"));
        // Stop sends its byte by the path of base 300, which makes seven writes.
        Click(*form, "StopBtn");
        QCOMPARE(port.takeLog().size(), 7u);
    }

    // A start on a stored invalid address writes no byte 0.
    void startOnInvalidAddressWritesNothing_data() {
        QTest::addColumn<QByteArray>("stored");
        QTest::newRow("negative") << QByteArray("-1");
        QTest::newRow("above FFFFh") << QByteArray("10000");
    }
    void startOnInvalidAddressWritesNothing() {
        QFETCH(QByteArray, stored);
        // The stored speed spares this start a calibration, leaving the address as the one thing
        // in question.
        WriteSettings("[TForm1]\nSpeed_Caption=625\nPort_Text=" + stored + "\n");
        port.takeLog();
        auto form = MakeFormKeepingSettings();
        QCOMPARE(Child<QLineEdit>(*form, "Port")->text(), QString::fromUtf8(stored));
        QCOMPARE(port.takeLog(), (std::vector<PortAccess>{Init(0), Init(1), Init(2)}));
        QCOMPARE(form->SentCount(), 0u);
        QCOMPARE(Status(*form), QStringLiteral("Неверный адрес порта"));
    }

    // At close the base decides, whereas a start initialises the printer ports whatever the
    // address.
    void closeInitialisesPrinterPortsOnlyForPrinterBases_data() {
        QTest::addColumn<QString>("portText");
        QTest::addColumn<bool>("initialises");
        QTest::newRow("278") << "278" << true;
        QTest::newRow("378") << "378" << true;
        QTest::newRow("3BC") << "3BC" << true;
        QTest::newRow("300") << "300" << false;
        QTest::newRow("invalid") << "zz" << false;
    }
    void closeInitialisesPrinterPortsOnlyForPrinterBases() {
        QFETCH(QString, portText);
        QFETCH(bool, initialises);
        auto form = MakeForm();
        Child<QLineEdit>(*form, "Port")->setText(portText);
        form->show();
        port.takeLog();
        QVERIFY(form->close());
        const std::vector<PortAccess> expected =
            initialises ? std::vector<PortAccess>{Init(0), Init(1), Init(2)}
                        : std::vector<PortAccess>{};
        QCOMPARE(port.takeLog(), expected);
        QVERIFY(messages.isEmpty());
    }

    void quitButtonClosesTheWindow() {
        auto form = MakeForm();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        port.takeLog();
        Click(*form, "QuitBtn");
        QVERIFY(form->isHidden());
        QCOMPARE(port.takeLog(), (std::vector<PortAccess>{Init(0), Init(1), Init(2)}));
    }

    // The port refuses only after the start has succeeded, so the single message comes from the
    // close, which goes on regardless.
    void refusedPrinterInitDoesNotKeepTheWindowOpen() {
        auto form = MakeForm();
        form->show();
        port.setRefused(true);
        QVERIFY(form->close());
        QVERIFY(form->isHidden());
        QCOMPARE(messages, QStringList{"No access to printer port 0: Operation not permitted"});
    }

    void windowFrame() {
        auto form = MakeForm();
        QCOMPARE(form->windowTitle(), QStringLiteral("Velmara, v.1.02"));
        QCOMPARE(form->size(), QSize(314, 486));
        // Equal minimum and maximum sizes keep the user from resizing the window.
        QCOMPARE(form->minimumSize(), form->maximumSize());
        QVERIFY(!(form->windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(form->toolTip().contains(QStringLiteral("Velmara, v.1.02")));
        QVERIFY(form->toolTip().contains(QStringLiteral("имитируются")));
    }

    // Each form is destroyed at the end of its round, and the next must do the whole start again
    // in the same process: 3 initialisations and 5 handshake accesses make 8.
    void windowsFollowOneAnother() {
        for (int run = 0; run < 2; ++run) {
            port.takeLog();
            auto form = MakeForm();
            QCOMPARE(form->SentCount(), 1u);
            QCOMPARE(port.takeLog().size(), 8u);
        }
    }
};

// The class with Q_OBJECT is defined in this .cpp, so the moc output has to be included after it.
QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
