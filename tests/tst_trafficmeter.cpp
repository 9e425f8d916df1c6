#include <QImage>
#include <QLabel>
#include <QTimer>

#include "FormFixture.h"
#include "app/PaintBox.h"

class TestTrafficMeter : public QObject, FormFixture {
    Q_OBJECT

    std::unique_ptr<TForm1> form;

    QString Current() { return Child<QLabel>(*form, "CurrTrafficLabel")->text(); }
    QString Maximum() { return Child<QLabel>(*form, "MaxTrafficLabel")->text(); }
    QTimer* Timer() { return Child<QTimer>(*form, "Timer1"); }
    void Write(int bytes) {
        for (int i = 0; i < bytes; ++i) Click(*form, "StopBtn");
    }
    // Height of the bar drawn in column `x` of the graph as it is on screen.
    int BarHeight(int x) {
        const QImage image = Child<TPaintBox>(*form, "TrafficBox")->grab().toImage();
        int height = 0;
        for (int y = 0; y < image.height(); ++y)
            if (image.pixelColor(x, y) == QColor(0, 0, 255)) ++height;
        return height;
    }

private slots:
    void init() {
        messages.clear();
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
        for (int tick = 0; tick < 2; ++tick) {
            Write(10);
            form->Timer1Timer();
        }
        QCOMPARE(Current(), QStringLiteral("30"));
        QCOMPARE(Maximum(), QStringLiteral("30"));
        QCOMPARE(BarHeight(98), 24);
        QCOMPARE(BarHeight(97), 1);
        QCOMPARE(BarHeight(99), 0);
    }

    void offAndOnKeepsTheHistory() {
        Write(10);
        form->Timer1Timer();
        Child<QCheckBox>(*form, "TimerBox")->click();
        QVERIFY(!Timer()->isActive());
        Write(50);
        Child<QCheckBox>(*form, "TimerBox")->click();
        QVERIFY(Timer()->isActive());
        Write(5);
        form->Timer1Timer();
        QCOMPARE(Current(), QStringLiteral("15"));
        QCOMPARE(Maximum(), QStringLiteral("30"));  // the earlier sample is still there
        QCOMPARE(BarHeight(98), 24);
    }

    void failedStartupLeavesTheTimerOff() {
        form.reset();
        tickStep = 0;
        form = MakeForm();
        QVERIFY(Child<QCheckBox>(*form, "TimerBox")->isChecked());
        QVERIFY(!Timer()->isActive());
    }

    void closeStopsTheTimer() {
        form->show();
        form->close();
        QVERIFY(!Timer()->isActive());
    }
};

QTEST_MAIN(TestTrafficMeter)
#include "tst_trafficmeter.moc"
