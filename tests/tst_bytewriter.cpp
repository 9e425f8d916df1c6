#include <QTest>

#include "HandshakeRows.h"
#include "output/ByteWriter.h"
#include "port/PrinterPort.h"
#include "port/SimulatedPortIo.h"
#include "port/SpinLoop.h"

namespace {

// One line per port access and per busy wait, in the order they happen.
QStringList trace;

void RecordWait(uint32_t count) {
    trace << QStringLiteral("wait %1").arg(count);
}

// A calibration that lands while a delay runs: the speed changes after the
// delay's second pass.
std::atomic<int32_t> delaySpeed;

void RecordPassAndRecalibrate(uint32_t count) {
    RecordWait(count);
    if (trace.size() == 2) delaySpeed = 700;
}

QString Hex(unsigned value) {
    return QString::number(value, 16).toUpper();
}

class TracingPort : public SimulatedPortIo {
public:
    uint8_t PortIn(uint16_t address) override {
        const uint8_t value = SimulatedPortIo::PortIn(address);
        trace << QStringLiteral("in %1").arg(Hex(address));
        return value;
    }
    void PortOut(uint16_t address, uint8_t value) override {
        SimulatedPortIo::PortOut(address, value);
        trace << QStringLiteral("out %1 %2").arg(Hex(address), Hex(value));
    }
};

}  // namespace

class TestByteWriter : public QObject {
    Q_OBJECT

    TracingPort port;
    PortSelection portSel;
    ByteWriter writer{port, portSel, &RecordWait};

    void Write(uint8_t value) {
        trace.clear();
        writer.WriteByte(value);
    }

private slots:
    void init() {
        portSel.Clear();
        writer.LoopsPerUs = 1000;
        writer.Busy = false;
        writer.Ack = false;
        writer.Port7Mode = true;
        for (uint16_t status : {0x279, 0x379, 0x3BD}) port.setInput(status, 0x80);
    }

    void handshakeWaits_data() {
        QTest::addColumn<int>("loopsPerUs");
        QTest::addColumn<uint>("half");
        QTest::addColumn<uint>("full");
        QTest::newRow("1000") << 1000 << 500u << 2500u;
        QTest::newRow("1001") << 1001 << 500u << 2502u;
        QTest::newRow("625") << 625 << 312u << 1562u;
        QTest::newRow("1") << 1 << 0u << 2u;
        QTest::newRow("0") << 0 << 0u << 0u;
        QTest::newRow("negative") << -5 << 0u << 0u;
        QTest::newRow("most negative") << INT32_MIN << 0u << 0u;
        QTest::newRow("largest measurable") << 10000 << 5000u << 25000u;
        QTest::newRow("stored above the measurable") << 20001 << 10000u << 50002u;
        QTest::newRow("largest whose wait fits 32 bits")
            << 1'717'986'918 << 858'993'459u << UINT32_MAX;
        QTest::newRow("one more") << 1'717'986'919 << 858'993'459u << UINT32_MAX;
        QTest::newRow("hand-edited huge") << INT32_MAX << 858'993'459u << UINT32_MAX;
    }
    void handshakeWaits() {
        QFETCH(int, loopsPerUs);
        QFETCH(uint, half);
        QFETCH(uint, full);
        const HandshakeWaits waits = HandshakeWaitsFor(loopsPerUs);
        QCOMPARE(waits.half, half);
        QCOMPARE(waits.full, full);
    }

    void printerPort_data() { AddHandshakeRows(); }
    void printerPort() {
        QFETCH(int, base);
        QFETCH(bool, busy);
        QFETCH(bool, ack);
        QFETCH(int, status);
        QFETCH(bool, ready);
        writer.Output = IoBase{uint16_t(base), IsPrinterPortBase(uint16_t(base))};
        writer.Busy = busy;
        writer.Ack = ack;
        port.setInput(uint16_t(base + 1), uint8_t(status));
        const uint32_t sentBefore = writer.SentCount;

        Write(0x5A);

        const QString data = Hex(base), statusReg = Hex(base + 1), control = Hex(base + 2);
        const QStringList expected = ready
                                         ? QStringList{"in " + statusReg,
                                                       "out " + data + " 5A",
                                                       "wait 500",
                                                       "in " + data,
                                                       "out " + control + " A",
                                                       "wait 500",
                                                       "out " + control + " B",
                                                       "wait 500",
                                                       "wait 2500"}
                                         : QStringList{"in " + statusReg, "wait 2500", "wait 2500"};
        QCOMPARE(trace, expected);
        QCOMPARE(writer.SentCount - sentBefore, ready ? 1u : 0u);
    }

    void readyByteWaitsFourMicroseconds() {
        writer.Output = IoBase{0x378, true};
        writer.LoopsPerUs = 625;
        Write(1);
        QCOMPARE(trace.filter("wait"),
                 (QStringList{"wait 312", "wait 312", "wait 312", "wait 1562"}));
    }

    void portBank_data() {
        QTest::addColumn<int>("base");
        QTest::addColumn<QList<int>>("setup");
        QTest::addColumn<QList<int>>("write");
        QTest::addColumn<QStringList>("targets");
        const QList<int> all{0, 1, 2, 3, 4, 5, 6};
        QTest::newRow("nothing selected")
            << 0x300 << QList<int>{} << QList<int>{}
            << QStringList{"300", "300", "300", "300", "300", "300", "300"};
        QTest::newRow("columns 2 and 5")
            << 0x300 << QList<int>{2, 5} << QList<int>{2, 5}
            << QStringList{"300", "300", "302", "300", "300", "305", "300"};
        QTest::newRow("write row only")
            << 0x300 << QList<int>{} << QList<int>{3}
            << QStringList{"300", "300", "300", "300", "300", "300", "300"};
        QTest::newRow("wraps at FFFF")
            << 0xFFFE << all << all << QStringList{"FFFE", "FFFF", "0", "1", "2", "3", "4"};
        QTest::newRow("base 0, typed as 0") << 0 << QList<int>{1} << QList<int>{1}
                                            << QStringList{"0", "1", "0", "0", "0", "0", "0"};
        QTest::newRow("279 is no printer port")
            << 0x279 << QList<int>{} << QList<int>{}
            << QStringList{"279", "279", "279", "279", "279", "279", "279"};
    }
    void portBank() {
        QFETCH(int, base);
        QFETCH(QList<int>, setup);
        QFETCH(QList<int>, write);
        QFETCH(QStringList, targets);
        for (int k : setup) portSel.Set(PortSelection::Setup, k, true);
        for (int k : write) portSel.Set(PortSelection::Write, k, true);
        writer.Output = IoBase{uint16_t(base), IsPrinterPortBase(uint16_t(base))};
        const uint32_t sentBefore = writer.SentCount;

        Write(0xA5);

        QStringList expected;
        for (const QString& target : targets) expected << "out " + target + " A5";
        QCOMPARE(trace, expected);
        QCOMPARE(writer.SentCount - sentBefore, 1u);
    }

    void portBankOffTouchesNothingButCounts() {
        writer.Output = IoBase{0x300, false};
        writer.Port7Mode = false;
        const uint32_t sentBefore = writer.SentCount;
        Write(7);
        QVERIFY(trace.isEmpty());
        QCOMPARE(writer.SentCount - sentBefore, 1u);
    }

    void noAddressTouchesNothingAndCountsNothing() {
        writer.Output = std::nullopt;
        const uint32_t sentBefore = writer.SentCount;
        Write(7);
        QVERIFY(trace.isEmpty());
        QCOMPARE(writer.SentCount - sentBefore, 0u);
    }

    void sentCountWraps() {
        writer.Output = IoBase{0x300, false};
        writer.SentCount = UINT32_MAX;
        Write(0);
        QCOMPARE(writer.SentCount.load(), 0u);
    }

    void delayEndsPromptlyForAbsurdSpeeds_data() {
        QTest::addColumn<int>("loopsPerUs");
        QTest::newRow("zero") << 0;
        QTest::newRow("negative") << -1000000;
        QTest::newRow("most negative") << INT32_MIN;
    }
    void delayEndsPromptlyForAbsurdSpeeds() {
        QFETCH(int, loopsPerUs);
        const std::atomic<int32_t> speed{loopsPerUs};
        DelayUs(10'000'000, speed);  // would take hours if the count were taken as unsigned
    }

    // One pass per microsecond, each reading the speed afresh.
    void delayPassesFollowTheSpeed() {
        trace.clear();
        delaySpeed = 625;
        DelayUs(5, delaySpeed, nullptr, &RecordPassAndRecalibrate);
        QCOMPARE(trace, (QStringList{"wait 625", "wait 625", "wait 700", "wait 700", "wait 700"}));
        trace.clear();
        DelayUs(1000, delaySpeed, nullptr, &RecordWait);
        QCOMPARE(trace.size(), 1000);
        QCOMPARE(trace.count("wait 700"), 1000);
    }

    // A pass is LoopsPerUs iterations, however large the stored speed.
    void delayPassLength_data() {
        QTest::addColumn<int>("loopsPerUs");
        QTest::newRow("625") << 625;
        QTest::newRow("stored above the measurable") << 20001;
        QTest::newRow("hand-edited huge") << INT32_MAX;
    }
    void delayPassLength() {
        QFETCH(int, loopsPerUs);
        trace.clear();
        const std::atomic<int32_t> speed{loopsPerUs};
        DelayUs(3, speed, nullptr, &RecordWait);
        QCOMPARE(trace, QStringList(3, QStringLiteral("wait %1").arg(loopsPerUs)));
    }

    void delayAbandoned() {
        const std::atomic<int32_t> speed{INT32_MAX};
        const std::atomic<bool> abandon{true};
        DelayUs(10'000'000, speed, &abandon);
    }
};

QTEST_APPLESS_MAIN(TestByteWriter)
#include "tst_bytewriter.moc"
