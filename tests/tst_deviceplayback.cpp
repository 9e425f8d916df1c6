#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

#include "FormFixture.h"
#include "WaitLimit.h"
#include "app/DeviceForm.h"
#include "app/controls/PaintBox.h"
#include "app/controls/StatusBar.h"

// The device view sampling the device while a worker plays on it: the
// registers and the chart's ring are read without a lock as they are written.
class TestDevicePlayback : public QObject, FormFixture {
    Q_OBJECT

    // The chart's pixels of the trace colour in the lane of bit 7.
    static int TracePixels(const QImage& chart) {
        int count = 0;
        for (int y = 0; y < chart.height() / 8; ++y)
            for (int x = 0; x < chart.width(); ++x)
                if (chart.pixel(x, y) == qRgb(0, 230, 0)) ++count;
        return count;
    }

private slots:
    void chartFollowsAnUnsynchronisedWorker() {
        auto form = MakeForm();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        AddBytes(*form, {0x55, 0xAA});
        Child<QSpinBox>(*form, "NBytes")->setValue(2);
        Child<QSpinBox>(*form, "Step")->setValue(1);
        Child<QLineEdit>(*form, "Port")->setText("300");
        auto* bar = Child<TStatusBar>(*form, "StatusBar1");
        QTest::mouseClick(bar->findChildren<QLabel*>(Qt::FindDirectChildrenOnly).back(),
                          Qt::LeftButton);
        auto* view = form->findChild<TDeviceForm*>(QStringLiteral("DeviceForm"));
        QVERIFY(view && view->isVisible());
        auto* chart = FindControl<TPaintBox>(*view, QStringLiteral("LineChart"));
        const int before = TracePixels(chart->grab().toImage());

        // Ticking Thrd ticks Sync, which would hand every step back to this
        // thread: the bytes would come at the pace of the wait below, one
        // each time it handles its events, and the device would be written
        // and sampled on one thread.
        Child<QCheckBox>(*form, "ThreadBox")->setChecked(true);
        Child<QCheckBox>(*form, "SynchronizeBox")->setChecked(false);
        Click(*form, "ForwardBtn");
        const uint32_t sent = form->SentCount();
        QTRY_VERIFY_WITH_TIMEOUT(
            form->SentCount() - sent > 2000 && form->Tap().Lines()->End() > 2000, kWaitLimitMs);
        // Each byte changes the lines, so the chart strokes every column
        // since the play began from low to high.
        QTRY_VERIFY_WITH_TIMEOUT(TracePixels(chart->grab().toImage()) > before + 10, kWaitLimitMs);
        Click(*form, "StopBtn");
        form->WaitForWorkers();
        port.takeLog();
        QVERIFY(messages.isEmpty());
    }
};

QTEST_MAIN(TestDevicePlayback)
#include "tst_deviceplayback.moc"
