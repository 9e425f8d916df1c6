// The traffic meter: a sample of the written-byte counter every 300 ms, the
// rate labels and the bar graph, and the byte intervals in their tooltip.
#include <QCheckBox>
#include <QLabel>
#include <QPainter>

#include "app/Unit1.h"
#include "app/controls/FittedLabel.h"
#include "app/controls/PaintBox.h"
#include "texts/Texts.h"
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
    instrument_.SwitchTrafficOn();
    if (!Timer1.isActive()) Timer1.start();
}

void TForm1::Timer1Timer() {
    SampleTraffic();
}

// The labels change at once, also while the window is hidden; the graph is
// drawn by the repaint that this asks for.
void TForm1::SampleTraffic() {
    instrument_.SampleTraffic();
    ShowTrafficRates();
    ShowByteIntervals();
    TrafficBox->update();
}

// Where a user looks while playing: the meter and its two rates.
void TForm1::ShowByteIntervals() {
    const IntervalFigures figures = instrument_.Intervals();
    const auto us = [](int64_t ns) { return QString::number(WholeMicroseconds(ns)); };
    QString text = figures.intervals == 0
                       ? QString()
                       : Texts::Shown(Texts::kByteIntervals)
                             .arg(us(figures.medianNs), us(figures.p99Ns), us(figures.maxNs))
                             .arg(figures.late)
                             .arg(figures.intervals);
    // Beside them, how the worker that played ran: the reason a worker
    // keeps its time better, or why it did not run in real time.
    if (const std::optional<SchedulingOutcome> scheduling = instrument_.WorkerScheduling();
        scheduling && !text.isEmpty() && ThreadBox->isChecked())
        text += QLatin1Char('\n') + scheduling->DescribeForWindow();
    for (QWidget* meter :
         std::initializer_list<QWidget*>{TrafficBox, CurrTrafficLabel, MaxTrafficLabel})
        meter->setToolTip(text);
}

// Seven-digit rates are wider than the room the layout leaves before the
// graph.
void TForm1::ShowTrafficRates() {
    const int graph = TrafficBox->x();
    ShowTextBefore(*CurrTrafficLabel, QString::number(instrument_.Traffic().CurrentRate()), graph);
    ShowTextBefore(*MaxTrafficLabel, QString::number(instrument_.Traffic().MaxRate()), graph);
}

void TForm1::DrawTraffic(QPainter& painter) {
    ShowTrafficRates();
    PaintTraffic(painter, TrafficBox->size(), TrafficBox->palette().color(QPalette::Window),
                 instrument_.Traffic());
}

void TForm1::TrafficBoxPaint(QPainter& painter) {
    DrawTraffic(painter);
}
