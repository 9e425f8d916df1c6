#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTimer>

#include "FormFixture.h"
#include "WaitLimit.h"
#include "app/controls/PaintBox.h"

class TestTrafficMeter : public QObject, FormFixture {
    Q_OBJECT

    std::unique_ptr<TForm1> form;

    QString Current() { return Child<QLabel>(*form, "CurrTrafficLabel")->text(); }
    QString Maximum() { return Child<QLabel>(*form, "MaxTrafficLabel")->text(); }
    QTimer* Timer() { return Child<QTimer>(*form, "Timer1"); }
    // One click on Stop counts as one byte, which gives an exact count without starting a play.
    void Write(int bytes) {
        for (int i = 0; i < bytes; ++i) Click(*form, "StopBtn");
    }
    // Height of the bar drawn in column `x` of the graph as it is on screen.
    int BarHeight(int x) {
        // grab() renders the widget anew, so the paint code runs here too. Only pure blue pixels
        // count, and x is a column of the image, which equals a widget column at a device pixel
        // ratio of 1.
        const QImage image = Child<TPaintBox>(*form, "TrafficBox")->grab().toImage();
        int height = 0;
        for (int y = 0; y < image.height(); ++y)
            if (image.pixelColor(x, y) == QColor(0, 0, 255)) ++height;
        return height;
    }

private slots:
    void init() {
        messages.clear();
        // Must be set before MakeForm(), and again for each test, since
        // failedStartupLeavesTheTimerOff leaves it at 0.
        tickStep = 16;
        form = MakeForm();
    }
    void cleanup() { form.reset(); }

    void startupByteIsNeverCounted() {
        QVERIFY(Timer()->isActive());
        QCOMPARE(Timer()->interval(), 300);
        form->Timer1Timer();
        QCOMPARE(Current(), QStringLiteral("0"));
        QCOMPARE(Maximum(), QStringLiteral("0"));
    }

    void ratesAndGraph() {
        // Two equal ticks show that the count starts afresh at each tick: a running total would
        // make the second rate 60.
        for (int tick = 0; tick < 2; ++tick) {
            Write(10);
            form->Timer1Timer();
        }
        QCOMPARE(Current(), QStringLiteral("30"));
        QCOMPARE(Maximum(), QStringLiteral("30"));
        // The expected heights put the sample before the latest in column 98: the first tick's 30,
        // as the maximum, is 24 pixels high. Column 97 holds the zero before it, still drawn one
        // pixel high.
        QCOMPARE(BarHeight(98), 24);
        QCOMPARE(BarHeight(97), 1);
        QCOMPARE(BarHeight(99), 0);
    }

    void offAndOnKeepsTheHistory() {
        Write(10);
        form->Timer1Timer();
        Child<QCheckBox>(*form, "TimerBox")->click();
        QVERIFY(!Timer()->isActive());
        // Sent while the meter is off, so these must not count: with them the next tick would read
        // 165 instead of 15.
        Write(50);
        Child<QCheckBox>(*form, "TimerBox")->click();
        QVERIFY(Timer()->isActive());
        Write(5);
        form->Timer1Timer();
        QCOMPARE(Current(), QStringLiteral("15"));
        QCOMPARE(Maximum(), QStringLiteral("30"));  // the earlier sample is still there
        // Still the bar of the earlier 30; a bar for 15 would be about half as high.
        QCOMPARE(BarHeight(98), 24);
    }

    void failedStartupLeavesTheTimerOff() {
        // init() has already built a form with a working startup, so it is dropped before another
        // is built with a tick step of 0.
        form.reset();
        tickStep = 0;
        form = MakeForm();
        QVERIFY(Child<QCheckBox>(*form, "TimerBox")->isChecked());
        QVERIFY(!Timer()->isActive());
    }

    // After the meter was switched off and on, a repaint shows the maximum
    // of the fresh start while the current label keeps the last entry.
    void repaintSetsBothLabels() {
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        Write(10);
        form->Timer1Timer();
        QCOMPARE(Maximum(), QStringLiteral("30"));
        Child<QCheckBox>(*form, "TimerBox")->click();
        Child<QCheckBox>(*form, "TimerBox")->click();
        // repaint() does nothing on a hidden widget, which is why the form is shown and exposed
        // first.
        Child<TPaintBox>(*form, "TrafficBox")->repaint();
        QCOMPARE(Maximum(), QStringLiteral("0"));
        QCOMPARE(Current(), QStringLiteral("30"));
        QCOMPARE(BarHeight(98), 1);
    }

    // Up to the seven digits of the seven-port mode, the figures read in
    // full, and neither they nor anything else moves or covers the graph.
    void ratesReadInFullBesideTheGraph_data() {
        QTest::addColumn<int>("bytesPerTick");
        QTest::addColumn<QString>("rate");
        QTest::newRow("one digit") << 1 << "3";
        QTest::newRow("six digits") << 41716 << "125148";
        QTest::newRow("seven digits") << 3333333 << "9999999";
    }
    void ratesReadInFullBesideTheGraph() {
        QFETCH(int, bytesPerTick);
        QFETCH(QString, rate);
        // A base without ports to write: each byte only counts.
        Child<QLineEdit>(*form, "Port")->setText("300");
        Child<QCheckBox>(*form, "Port7Mode")->setChecked(false);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        // The bytes follow the wait for exposure, which processes events and could let the live
        // timer tick in between. The handler is called directly, up to 3333333 times for the
        // longest rate.
        for (int i = 0; i < bytesPerTick; ++i) form->StopBtnClick();
        form->Timer1Timer();
        const QWidget* graph = Child<QWidget>(*form, "TrafficBox");
        QCOMPARE(graph->geometry(), QRect(87, 7, 100, 25));
        for (const char* name : {"CurrTrafficLabel", "MaxTrafficLabel"}) {
            const auto* label = Child<QLabel>(*form, name);
            QCOMPARE(label->text(), rate);
            QCOMPARE(label->x(), 53);
            // With the label at x 53 and the graph at 87, at most 34 pixels are left for the seven
            // bold digits.
            QVERIFY2(label->geometry().right() < graph->x(), name);
            QVERIFY2(QFontMetrics(label->font()).horizontalAdvance(rate) <=
                         label->contentsRect().width(),
                     name);
            QVERIFY(label->font().bold());
            QCOMPARE(label->font().pointSizeF(), 8.0);
        }
        QCOMPARE(Child<QWidget>(*form, "Label6")->pos(), QPoint(5, 5));
        QCOMPARE(Child<QWidget>(*form, "Label8")->pos(), QPoint(5, 21));
        QCOMPARE(Child<QWidget>(*form, "QuitBtn")->pos(), QPoint(192, 7));
    }

    // The intervals between the bytes of the play under way, or of the last,
    // where a user looks while playing: the meter and its two rates.
    void intervalsInTheTooltip_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("worker");
        QTest::newRow("forward loop") << "ForwardBtn" << false;
        QTest::newRow("backward loop") << "BackwardBtn" << false;
        QTest::newRow("worker") << "ForwardBtn" << true;
    }
    void intervalsInTheTooltip() {
        QFETCH(QString, button);
        QFETCH(bool, worker);
        const QStringList meter{"TrafficBox", "CurrTrafficLabel", "MaxTrafficLabel"};
        AddBytes(*form, {1, 2, 3});
        Child<QSpinBox>(*form, "Step")->setValue(1);
        form->Timer1Timer();
        for (const QString& name : meter)
            QCOMPARE(Child<QWidget>(*form, name)->toolTip(), QString());
        // Unsynchronised: a worker that hands its steps over would play at
        // the pace of the wait below.
        Child<QCheckBox>(*form, "ThreadBox")->setChecked(worker);
        Child<QCheckBox>(*form, "SynchronizeBox")->setChecked(false);
        // Ten bytes into the play, the meter's tick, then Stop.
        const uint32_t before = form->SentCount();
        auto* tenBytesIn = new QTimer(form.get());
        connect(tenBytesIn, &QTimer::timeout, form.get(), [this, before, tenBytesIn] {
            if (form->SentCount() - before < 10) return;
            tenBytesIn->stop();
            form->Timer1Timer();
            Click(*form, "StopBtn");
        });
        tenBytesIn->start(1);
        Click(*form, button.toUtf8());
        QTRY_VERIFY_WITH_TIMEOUT(!form->IsPlaying(), kWaitLimitMs);
        const QRegularExpression figures(
            QStringLiteral("^Интервалы между байтами: медиана \\d+ мкс, 99-й процентиль \\d+ мкс, "
                           "максимум \\d+ мкс; запоздали \\d+ из [1-9]\\d*$"));
        const QString shown = Child<QWidget>(*form, "TrafficBox")->toolTip();
        const QStringList lines = shown.split(QLatin1Char('\n'));
        QVERIFY2(figures.match(lines[0]).hasMatch(), qPrintable(shown));
        // A worker's play says how the worker ran.
        QCOMPARE(lines.size(), worker ? 2 : 1);
        if (worker) QVERIFY2(lines[1].startsWith("поток воспроизведения: "), qPrintable(shown));
        for (const QString& name : meter) QCOMPARE(Child<QWidget>(*form, name)->toolTip(), shown);
    }

    void closeStopsTheTimer() {
        // Closing only hides the form; the object lives until cleanup(), so its timer can still be
        // read.
        form->show();
        form->close();
        QVERIFY(!Timer()->isActive());
    }
};

QTEST_MAIN(TestTrafficMeter)
#include "tst_trafficmeter.moc"
