#include <QImage>
#include <QTest>

#include "device/LineTrace.h"
#include "device/PrinterLines.h"
#include "device/StripChart.h"
#include "port/LineRing.h"
#include "port/SimulatedPortIo.h"
#include "record/PortTap.h"

Q_DECLARE_METATYPE(std::vector<LineRecord>)

namespace {

// A port that holds nothing the program can see without an access, as a real
// one does.
class RealPort : public SimulatedPortIo {
public:
    RealPort() : SimulatedPortIo(Log::Off) {}
    std::optional<uint8_t> Holds(uint16_t) const override { return std::nullopt; }
};

// '#' a trace pixel, '.' the background; one string per row.
QImage Picture(const QStringList& rows) {
    QImage picture(int(rows.first().size()), int(rows.size()), QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, rows[y][x] == u'#' ? qRgb(0, 230, 0) : qRgb(0, 0, 0));
    return picture;
}

QStringList Rows(const QImage& picture) {
    QStringList rows;
    for (int y = 0; y < picture.height(); ++y) {
        QString row;
        for (int x = 0; x < picture.width(); ++x)
            row += picture.pixel(x, y) == qRgb(0, 0, 0) ? u'.' : u'#';
        rows << row;
    }
    return rows;
}

std::vector<LineRecord> Copy(const LineRing& ring, uint64_t& next) {
    std::vector<LineRecord> records;
    ring.CopySince(next, records);
    return records;
}

}  // namespace

class TestDeviceTrace : public QObject {
    Q_OBJECT

private slots:
    // Six columns of 100 ns each; lanes two pixels high, the high row on top.
    void chartPicture_data() {
        QTest::addColumn<std::vector<LineRecord>>("records");
        QTest::addColumn<int>("height");
        QTest::addColumn<QStringList>("expected");
        const QString lowOnly = QStringLiteral("......");
        const QString allLow = QStringLiteral("######");
        QStringList picture{".#..##", "#####."};
        for (int bit = 6; bit >= 1; --bit) picture << lowOnly << allLow;
        picture << ".####."
                << "##..##";
        QTest::newRow("level from before the window, changes within columns")
            << std::vector<LineRecord>{{-50, 0x00}, {150, 0x81}, {160, 0x01}, {420, 0x80}} << 16
            << picture;

        QStringList unknownStart{"....##", "...##."};
        for (int bit = 6; bit >= 0; --bit)
            unknownStart << "......"
                         << "...###";
        QTest::newRow("nothing before the first record")
            << std::vector<LineRecord>{{350, 0x00}, {450, 0x80}, {700, 0x00}} << 16 << unknownStart;

        QStringList spare = picture;
        spare << "......"
              << "......";
        QTest::newRow("rows under the last lane stay empty")
            << std::vector<LineRecord>{{-50, 0x00}, {150, 0x81}, {160, 0x01}, {420, 0x80}} << 18
            << spare;
    }
    void chartPicture() {
        QFETCH(std::vector<LineRecord>, records);
        QFETCH(int, height);
        QFETCH(QStringList, expected);
        const QImage picture = DrawStripChart(records, {0, 600}, QSize(6, height));
        QCOMPARE(Rows(picture), expected);
        QCOMPARE(picture, Picture(expected));
    }

    void chartLanesHaveMargins() {
        // Lanes of 12 pixels: the high row 3 below the lane's top, the low row
        // 3 above its bottom, a change drawn from one to the other.
        const QImage picture =
            DrawStripChart(std::vector<LineRecord>{{0, 0x00}, {50, 0x80}}, {0, 100}, QSize(2, 96));
        for (int y = 0; y < 12; ++y) {
            QCOMPARE(picture.pixel(0, y) != qRgb(0, 0, 0), y == 8);
            QCOMPARE(picture.pixel(1, y) != qRgb(0, 0, 0), y >= 3 && y <= 8);
        }
    }

    void statusSwitchesSetTheLinesAsTheirPinsRead_data() {
        QTest::addColumn<int>("line");
        QTest::addColumn<int>("highStatus");
        QTest::addColumn<int>("lowStatus");
        // BUSY is inverted between pin and register: busy reads as bit 7 clear.
        QTest::newRow("BUSY") << 0 << 0x00 << 0x80;
        QTest::newRow("ACK") << 1 << 0x40 << 0x00;
        QTest::newRow("PE") << 2 << 0x20 << 0x00;
        QTest::newRow("SELECT") << 3 << 0x10 << 0x00;
        QTest::newRow("ERROR") << 4 << 0x08 << 0x00;
    }
    void statusSwitchesSetTheLinesAsTheirPinsRead() {
        QFETCH(int, line);
        QFETCH(int, highStatus);
        QFETCH(int, lowStatus);
        const PrinterLine& status = kStatusLines[size_t(line)];
        QCOMPARE(WithLine(0x80, status, true) & status.mask, highStatus);
        QCOMPARE(WithLine(0x80, status, false) & status.mask, lowStatus);
        QCOMPARE(LineHigh(uint8_t(highStatus), status), true);
        QCOMPARE(LineHigh(uint8_t(lowStatus), status), false);
    }

    void ringHandsOverEachRecordOnce() {
        LineRing ring;
        uint64_t next = 0;
        QVERIFY(Copy(ring, next).empty());
        ring.Push({10, 1});
        ring.Push({20, 2});
        QCOMPARE(Copy(ring, next), (std::vector<LineRecord>{{10, 1}, {20, 2}}));
        ring.Push({30, 3});
        QCOMPARE(Copy(ring, next), (std::vector<LineRecord>{{30, 3}}));
        QCOMPARE(next, 3u);
        QVERIFY(Copy(ring, next).empty());
        ring.Push({LineRing::kMaxTime, 0xFF});
        QCOMPARE(Copy(ring, next), (std::vector<LineRecord>{{LineRing::kMaxTime, 0xFF}}));
    }

    void aReaderLappedByTheWriterLosesTheOldestOnly() {
        LineRing ring;
        const uint64_t pushed = LineRing::kCapacity + 5;
        for (uint64_t i = 0; i < pushed; ++i) ring.Push({int64_t(i), uint8_t(i)});
        uint64_t next = 2;
        const std::vector<LineRecord> records = Copy(ring, next);
        QCOMPARE(records.size(), LineRing::kCapacity);
        QCOMPARE(records.front(), (LineRecord{5, 5}));
        QCOMPARE(records.back(), (LineRecord{int64_t(pushed - 1), uint8_t(pushed - 1)}));
        QCOMPARE(next, pushed);
    }

    // While nothing listens a byte's accesses may bypass the tap; while a
    // record or a view listens they pass it, each heard.
    void tapStandsAsideWhileNothingListens() {
        SimulatedPortIo device(SimulatedPortIo::Log::Off);
        PortTap tap(device);
        QCOMPARE(&tap.WayTo(0x378, 3), &device);
        tap.Watch(IoBase{0x378});
        QCOMPARE(&tap.WayTo(0x378, 3), &tap);
        tap.StartRecording();
        tap.Watch(std::nullopt);
        QCOMPARE(&tap.WayTo(0x300, 7), &tap);
        tap.StopRecording();
        QCOMPARE(&tap.WayTo(0x300, 7), &device);
    }

    void tapRecordsChangesOfTheWatchedAddressOnly() {
        SimulatedPortIo device(SimulatedPortIo::Log::Off);
        PortTap tap(device);
        tap.PortOut(0x300, 1);
        QVERIFY(!tap.Lines());
        tap.Watch(IoBase{0x300});
        uint64_t next = 0;
        tap.PortOut(0x300, 1);  // no change
        tap.PortOut(0x301, 2);  // another address
        tap.PortOut(0x300, 3);
        tap.PortOut(0x300, 3);
        tap.Watch(std::nullopt);
        tap.PortOut(0x300, 4);
        const std::vector<LineRecord> records = Copy(*tap.Lines(), next);
        QCOMPARE(records.size(), 1u);
        QCOMPARE(records[0].value, 3);
        QVERIFY(records[0].time <= tap.LineClock());
    }

    // The registers from the watched base on: what passed the tap since the
    // watch began, and before it only what the device itself can tell (the
    // simulated device its registers, a real port nothing).
    void tapKnowsTheWatchedRegistersFromWhatPassed_data() {
        QTest::addColumn<bool>("realPort");
        QTest::newRow("simulated device") << false;
        QTest::newRow("real port") << true;
    }
    void tapKnowsTheWatchedRegistersFromWhatPassed() {
        QFETCH(bool, realPort);
        SimulatedPortIo simulated(SimulatedPortIo::Log::Off);
        RealPort real;
        SimulatedPortIo& device = realPort ? real : simulated;
        PortTap tap(device);
        tap.PortOut(0x37A, 0x0B);
        device.setInput(0x379, 0x78);
        QCOMPARE(tap.Written(2), std::nullopt);
        tap.Watch(IoBase{0x378});
        QCOMPARE(tap.Written(2), realPort ? std::nullopt : std::optional<uint8_t>(0x0B));
        QCOMPARE(tap.Read(1), std::nullopt);
        tap.PortOut(0x378, 0x5A);
        QCOMPARE(tap.PortIn(0x379), 0x78);
        tap.PortOut(0x380, 0x11);  // past the watched registers
        QCOMPARE(tap.Written(0), 0x5A);
        QCOMPARE(tap.Read(1), 0x78);
        QCOMPARE(tap.Written(1), realPort ? std::nullopt : std::optional<uint8_t>(0));
        QCOMPARE(tap.Written(PortTap::kWatchedRegisters), std::nullopt);
        tap.Watch(IoBase{0x380});
        QCOMPARE(tap.Written(0), realPort ? std::nullopt : std::optional<uint8_t>(0x11));
        tap.Watch(std::nullopt);
        QCOMPARE(tap.Written(0), std::nullopt);
    }

    void traceKeepsTheSpanAndTheLevelAtItsStart() {
        LineRing ring;
        LineTrace trace(100);
        trace.Restart({0, 7}, ring.End());
        for (int64_t time : {10, 60, 120, 170}) ring.Push({time, uint8_t(time)});
        trace.Update(ring, 150);
        QCOMPARE(std::vector(trace.Records().begin(), trace.Records().end()),
                 (std::vector<LineRecord>{{10, 10}, {60, 60}, {120, 120}, {170, 170}}));
        trace.Update(ring, 250);
        QCOMPARE(std::vector(trace.Records().begin(), trace.Records().end()),
                 (std::vector<LineRecord>{{120, 120}, {170, 170}}));
        trace.Update(ring, 1000);
        QCOMPARE(std::vector(trace.Records().begin(), trace.Records().end()),
                 (std::vector<LineRecord>{{170, 170}}));
    }
};

QTEST_APPLESS_MAIN(TestDeviceTrace)
#include "tst_devicetrace.moc"
