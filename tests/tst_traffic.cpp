#include <QImage>
#include <QPainter>
#include <QTest>
#include <algorithm>

#include "traffic/TrafficBars.h"
#include "traffic/TrafficHistory.h"
#include "traffic/TrafficPainter.h"

namespace {

constexpr int kAreaHeight = 25;

// Runs of equal heights from column 0 on, such as "1 x98, 24 x1", so that a
// failure shows where the bars stand.
QString Runs(const TrafficBarHeights& heights) {
    QStringList runs;
    for (size_t start = 0; start < heights.size();) {
        size_t end = start;
        while (end < heights.size() && heights[end] == heights[start]) ++end;
        runs << QStringLiteral("%1 x%2").arg(heights[start]).arg(end - start);
        start = end;
    }
    return runs.join(QStringLiteral(", "));
}

// Column or entry index -> value; columns not listed hold the default.
using ColumnValues = QMap<int, int>;

QImage ExpectedPicture(QSize size, const QColor& background, const ColumnValues& barHeights) {
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(background);
    for (int x = 0; x < kTrafficBarCount; ++x) {
        const int height = barHeights.value(x, 1);
        for (int y = size.height() - height; y < size.height(); ++y) {
            picture.setPixelColor(x, y, QColor(0, 0, 255));
        }
    }
    return picture;
}

QString FirstDifference(const QImage& actual, const QImage& expected) {
    for (int y = 0; y < expected.height(); ++y) {
        for (int x = 0; x < expected.width(); ++x) {
            if (actual.pixel(x, y) != expected.pixel(x, y)) {
                return QStringLiteral("(%1, %2) is %3, expected %4")
                    .arg(x)
                    .arg(y)
                    .arg(actual.pixelColor(x, y).name(), expected.pixelColor(x, y).name());
            }
        }
    }
    return {};
}

}  // namespace

class TestTraffic : public QObject {
    Q_OBJECT

    TrafficHistory history;
    uint32_t sentCount = 0;

    void Tick(uint32_t bytesWritten) {
        sentCount += bytesWritten;
        history.Sample(sentCount);
    }
    QString Bars() const { return Runs(BarHeightsFor(history, kAreaHeight)); }

private slots:
    void init() {
        history = TrafficHistory{};
        sentCount = 0;
        history.SwitchOn(sentCount);
    }

    void steadyTraffic_data() {
        QTest::addColumn<uint>("bytesPerTick");
        QTest::addColumn<int>("ticks");
        QTest::addColumn<int>("rate");
        QTest::addColumn<QString>("bars");
        QTest::newRow("no bytes, no tick") << 0u << 0 << 0 << "1 x99";
        QTest::newRow("no bytes, 150 ticks") << 0u << 150 << 0 << "1 x99";
        QTest::newRow("10 per tick, 1 tick") << 10u << 1 << 30 << "1 x99";
        QTest::newRow("10 per tick, 2 ticks") << 10u << 2 << 30 << "1 x98, 24 x1";
        QTest::newRow("10 per tick, 50 ticks") << 10u << 50 << 30 << "1 x50, 24 x49";
        QTest::newRow("10 per tick, 99 ticks") << 10u << 99 << 30 << "1 x1, 24 x98";
        QTest::newRow("10 per tick, 100 ticks") << 10u << 100 << 30 << "24 x99";
        QTest::newRow("10 per tick, 150 ticks") << 10u << 150 << 30 << "24 x99";
    }
    void steadyTraffic() {
        QFETCH(uint, bytesPerTick);
        QFETCH(int, ticks);
        QFETCH(int, rate);
        QFETCH(QString, bars);
        for (int tick = 0; tick < ticks; ++tick) Tick(bytesPerTick);
        QCOMPARE(history.CurrentRate(), rate);
        QCOMPARE(history.MaxRate(), rate);
        QCOMPARE(Bars(), bars);
    }

    void singleBurst_data() {
        QTest::addColumn<int>("ticksAfter");
        QTest::addColumn<int>("maxRate");
        QTest::addColumn<QString>("bars");
        QTest::newRow("burst tick") << 0 << 300 << "1 x99";
        QTest::newRow("1 tick later") << 1 << 300 << "1 x98, 24 x1";
        QTest::newRow("2 ticks later") << 2 << 300 << "1 x97, 24 x1, 1 x1";
        QTest::newRow("98 ticks later") << 98 << 300 << "1 x1, 24 x1, 1 x97";
        QTest::newRow("99 ticks later") << 99 << 300 << "24 x1, 1 x98";
        QTest::newRow("100 ticks later") << 100 << 0 << "1 x99";
    }
    void singleBurst() {
        QFETCH(int, ticksAfter);
        QFETCH(int, maxRate);
        QFETCH(QString, bars);
        Tick(100);
        for (int tick = 0; tick < ticksAfter; ++tick) Tick(0);
        QCOMPARE(history.CurrentRate(), ticksAfter == 0 ? 300 : 0);
        QCOMPARE(history.MaxRate(), maxRate);
        QCOMPARE(Bars(), bars);
    }

    void newestLargestReachesFullHeightOneTickLater() {
        for (uint32_t bytes : {5, 5, 20}) Tick(bytes);
        QCOMPARE(Bars(), "1 x97, 6 x2");
        Tick(0);
        QCOMPARE(Bars(), "1 x96, 6 x2, 24 x1");
    }

    void bytesWrittenWhileOffNeverCount() {
        for (int tick = 0; tick < 3; ++tick) Tick(10);
        sentCount += 50;
        history.SwitchOn(sentCount);
        QCOMPARE(history.CurrentRate(), 30);
        QCOMPARE(history.MaxRate(), 0);
        QCOMPARE(Bars(), "1 x99");

        Tick(5);
        QCOMPARE(history.TrafficHist[99], 5);
        QCOMPARE(history.CurrentRate(), 15);
        QCOMPARE(history.MaxRate(), 30);
        QCOMPARE(Bars(), "1 x96, 24 x3");
    }

    void clearEmptiesHistoryOnly() {
        for (int tick = 0; tick < 3; ++tick) Tick(10);
        history.Clear();
        Tick(4);
        QCOMPARE(history.TrafficHist[99], 4);
        QCOMPARE(std::count(history.TrafficHist.begin(), history.TrafficHist.end(), 0), 99);
        QCOMPARE(history.MaxDelta, 4);
    }

    void counterWraps_data() {
        QTest::addColumn<uint>("before");
        QTest::addColumn<uint>("after");
        QTest::addColumn<int>("delta");
        QTest::newRow("no wrap") << 100u << 110u << 10;
        QTest::newRow("past 2^31") << 0x7FFFFFFFu << 0x80000009u << 10;
        QTest::newRow("past 2^32") << 0xFFFFFFF0u << 0x0000000Au << 26;
    }
    void counterWraps() {
        QFETCH(uint, before);
        QFETCH(uint, after);
        QFETCH(int, delta);
        history.SwitchOn(before);
        history.Sample(after);
        QCOMPARE(history.TrafficHist[99], delta);
        QCOMPARE(history.MaxDelta, delta);
        history.Sample(after + 3);
        QCOMPARE(history.TrafficHist[99], 3);
    }

    void rates_data() {
        QTest::addColumn<int>("newest");
        QTest::addColumn<int>("maxDelta");
        QTest::addColumn<int>("currentRate");
        QTest::addColumn<int>("maxRate");
        QTest::newRow("ordinary") << 7 << 10 << 21 << 30;
        QTest::newRow("negative newest") << -1 << 0 << -3 << 0;
        QTest::newRow("products wrap") << 0x40000000 << INT32_MAX << -0x40000000 << INT32_MAX - 2;
        QTest::newRow("most negative") << INT32_MIN << 0 << INT32_MIN << 0;
    }
    void rates() {
        QFETCH(int, newest);
        QFETCH(int, maxDelta);
        QFETCH(int, currentRate);
        QFETCH(int, maxRate);
        history.TrafficHist[99] = newest;
        history.MaxDelta = maxDelta;
        QCOMPARE(history.CurrentRate(), currentRate);
        QCOMPARE(history.MaxRate(), maxRate);
    }

    void barHeight_data() {
        QTest::addColumn<int>("maxDelta");
        QTest::addColumn<int>("entry");
        QTest::addColumn<int>("areaHeight");
        QTest::addColumn<int>("height");
        QTest::newRow("3 of 7") << 7 << 3 << 25 << 10;
        QTest::newRow("1 of 7 rounds down") << 7 << 1 << 25 << 4;
        QTest::newRow("entry at maximum") << 7 << 7 << 25 << 24;
        QTest::newRow("entry 0") << 7 << 0 << 25 << 1;
        QTest::newRow("MaxDelta 0") << 0 << 5 << 25 << 1;
        QTest::newRow("MaxDelta negative") << -3 << 5 << 25 << 1;
        QTest::newRow("negative entry rounds toward 0") << 7 << -1 << 25 << -2;
        QTest::newRow("negative entry") << 7 << -7 << 25 << -22;
        QTest::newRow("shorter area") << 7 << 7 << 10 << 9;
        QTest::newRow("product wraps") << INT32_MAX << INT32_MAX << 25 << 1;
        QTest::newRow("height wraps") << 1 << -1774008231 << 25 << INT32_MIN;
    }
    void barHeight() {
        QFETCH(int, maxDelta);
        QFETCH(int, entry);
        QFETCH(int, areaHeight);
        QFETCH(int, height);
        history.TrafficHist.fill(entry);
        history.MaxDelta = maxDelta;
        QCOMPARE(Runs(BarHeightsFor(history, areaHeight)), QStringLiteral("%1 x99").arg(height));
    }

    void picture_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<ColumnValues>("entries");
        QTest::addColumn<int>("maxDelta");
        QTest::addColumn<bool>("antialiased");
        QTest::addColumn<ColumnValues>("barHeights");
        const ColumnValues mixed{{0, 7}, {1, 3}, {50, -7}, {97, 1}, {99, 7}};
        const ColumnValues mixedBars{{0, 24}, {1, 10}, {50, 0}, {97, 4}};
        QTest::newRow("no bytes") << QSize(100, 25) << ColumnValues{} << 0 << false
                                  << ColumnValues{};
        QTest::newRow("mixed") << QSize(100, 25) << mixed << 7 << false << mixedBars;
        QTest::newRow("antialiased painter") << QSize(100, 25) << mixed << 7 << true << mixedBars;
        QTest::newRow("shorter area")
            << QSize(100, 10) << ColumnValues{{10, 7}} << 7 << false << ColumnValues{{10, 9}};
    }
    void picture() {
        QFETCH(QSize, size);
        QFETCH(ColumnValues, entries);
        QFETCH(int, maxDelta);
        QFETCH(bool, antialiased);
        QFETCH(ColumnValues, barHeights);
        for (auto [index, value] : entries.asKeyValueRange()) history.TrafficHist[index] = value;
        history.MaxDelta = maxDelta;
        const QColor background(240, 240, 240);

        QImage picture(size, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing, antialiased);
        PaintTraffic(painter, size, background, history);
        painter.end();

        QCOMPARE(FirstDifference(picture, ExpectedPicture(size, background, barHeights)),
                 QString());
    }
};

QTEST_APPLESS_MAIN(TestTraffic)
#include "tst_traffic.moc"
