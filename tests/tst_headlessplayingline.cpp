#include <QTest>

#include "headless/PlayingLine.h"

Q_DECLARE_METATYPE(PlayingFacts)

// The line a play starts with, on each way to a port: the way named as
// --ports names it.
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
};

QTEST_APPLESS_MAIN(TestHeadlessPlayingLine)
#include "tst_headlessplayingline.moc"
