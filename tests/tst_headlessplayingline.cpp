#include <QTemporaryFile>
#include <QTest>

#include "headless/PlayingLine.h"
#include "headless/TracePortIo.h"
#include "port/SimulatedPortIo.h"

Q_DECLARE_METATYPE(PlayingFacts)

// The line a play starts with, on each way to a port: the way named as
// --ports names it; and the trace's names of the ports.
class TestHeadlessPlayingLine : public QObject {
    Q_OBJECT

private slots:
    void namesTheWay_data() {
        QTest::addColumn<PlayingFacts>("facts");
        QTest::addColumn<QString>("line");
        const PlayingFacts walk{.file = "walk.bin",
                                .bytes = 8,
                                .cycleLength = 8,
                                .backward = false,
                                .stepUs = 1000,
                                .output = IoBase{0x378, true},
                                .route = {PortRoute::Kind::Ppdev, "/dev/parport0", {}}};
        QTest::newRow("ppdev") << walk
                               << "playing walk.bin: 8 bytes, cycle of 8 bytes from byte 1, "
                                  "forward, step 1000 us, to port 378h (printer handshake), way: "
                                  "ppdev, /dev/parport0; Ctrl+C stops";
        PlayingFacts bank = walk;
        bank.file = "long.bin";
        bank.bytes = 150;
        bank.cycleLength = 150;
        bank.backward = true;
        bank.stepUs = 3;
        bank.output = IoBase{0x300, false};
        bank.route = {PortRoute::Kind::Raw, {}, {}};
        QTest::newRow("raw, port bank")
            << bank
            << "playing long.bin: 150 bytes, cycle of 150 bytes from byte 1, backward, step 3 us, "
               "to port 300h (seven-port bank), way: raw port I/O; Ctrl+C stops";
        PlayingFacts simulated = walk;
        simulated.cycleLength = 2;
        simulated.route = {PortRoute::Kind::Simulated, {}, {}};
        QTest::newRow("simulated, shorter cycle")
            << simulated
            << "playing walk.bin: 8 bytes, cycle of 2 bytes from byte 1, forward, step 1000 us, "
               "to port 378h (printer handshake), way: simulated device; Ctrl+C stops";
        // A port without an address goes by its name, never by an address.
        PlayingFacts named = walk;
        named.output = OutputName{2};
        named.route = {PortRoute::Kind::Ppdev, "/dev/parport2", {}};
        QTest::newRow("ppdev, port without an address")
            << named
            << "playing walk.bin: 8 bytes, cycle of 8 bytes from byte 1, forward, step 1000 us, "
               "to port parport2 (printer handshake), way: ppdev, /dev/parport2; Ctrl+C stops";
    }
    void namesTheWay() {
        QFETCH(PlayingFacts, facts);
        QFETCH(QString, line);
        QCOMPARE(PlayingLine(facts), line);
    }

    // The trace names a port without an address by its name and the
    // register's number from its first, as the address of any other.
    void traceNamesTheOutput_data() {
        QTest::addColumn<bool>("named");
        QTest::addColumn<QByteArray>("lines");
        QTest::newRow("at an address") << false << QByteArray("out 378 5A\nin 379 -> 80\n");
        QTest::newRow("by name") << true << QByteArray("out parport2+0 5A\nin parport2+1 -> 00\n");
    }
    void traceNamesTheOutput() {
        QFETCH(bool, named);
        QFETCH(QByteArray, lines);
        QTemporaryFile file;
        QVERIFY(file.open());
        {
            auto device = std::make_unique<SimulatedPortIo>(SimulatedPortIo::Log::Off);
            device->StandFor({{2, 0}});
            TraceOutput out(file.handle());
            TracePortIo traced(std::move(device), out);
            if (named) {
                traced.OutputOut(OutputName{2}, 0, 0x5A);
                traced.OutputIn(OutputName{2}, 1);
            } else {
                traced.PortOut(0x378, 0x5A);
                traced.PortIn(0x379);
            }
            QCOMPARE(out.Finish(), std::string());
        }
        QVERIFY(file.seek(0));
        QCOMPARE(file.readAll(), lines);
    }
};

QTEST_APPLESS_MAIN(TestHeadlessPlayingLine)
#include "tst_headlessplayingline.moc"
