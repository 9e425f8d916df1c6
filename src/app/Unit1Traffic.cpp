// The traffic meter: a sample of the written-byte counter every 300 ms, the
// rate labels and the bar graph.
#include <QCheckBox>
#include <QLabel>
#include <QPainter>

#include "app/PaintBox.h"
#include "app/Unit1.h"
#include "traffic/TrafficPainter.h"

void TForm1::WireTraffic() {
    Timer1.setInterval(TrafficHistory::kPeriodMs);
    On(TimerBox, &QCheckBox::toggled, &TForm1::TimerBoxClick);
    On(&Timer1, &QTimer::timeout, &TForm1::Timer1Timer);
    connect(TrafficBox, &TPaintBox::paint, this, &TForm1::TrafficBoxPaint);
}

void TForm1::TimerBoxClick() {
    if (!TimerBox->isChecked()) {
        Timer1.stop();
        return;
    }
    Traffic.SwitchOn(Writer.SentCount);
    if (!Timer1.isActive()) Timer1.start();
}

void TForm1::Timer1Timer() {
    SampleTraffic();
}

void TForm1::SampleTraffic() {
    Traffic.Sample(Writer.SentCount);
    DrawTraffic();
}

void TForm1::DrawTraffic() {
    CurrTrafficLabel->setText(QString::number(Traffic.CurrentRate()));
    MaxTrafficLabel->setText(QString::number(Traffic.MaxRate()));
    CurrTrafficLabel->adjustSize();
    MaxTrafficLabel->adjustSize();
    TrafficBox->update();
}

void TForm1::TrafficBoxPaint(QPainter& painter) {
    PaintTraffic(painter, TrafficBox->size(), TrafficBox->palette().color(QPalette::Window),
                 Traffic);
}
