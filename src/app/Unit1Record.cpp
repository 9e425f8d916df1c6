// The record of what the port got, with its times: started, stopped and
// saved from the menu of the status bar, beside the panel that tells how the
// address is reached, and which tells of the record while it has news.
#include <QFileDialog>
#include <QMenu>

#include "app/Messages.h"
#include "app/PortRouteText.h"
#include "app/Unit1.h"
#include "app/controls/StatusBar.h"
#include "record/DumpStep.h"
#include "record/RecordFile.h"
#include "sequence/ByteFileMessages.h"
#include "texts/Texts.h"

void TForm1::WireRecord() {
    RecordMenu = new QMenu(this);
    RecordMenu->setObjectName(QStringLiteral("RecordMenu"));
    const auto action = [this](Texts::Text text, const char* name, void (TForm1::*handler)()) {
        QAction* made = RecordMenu->addAction(Texts::Shown(text));
        made->setObjectName(QString::fromLatin1(name));
        On(made, &QAction::triggered, handler);
        return made;
    };
    RecordStartAction = action(Texts::kRecordStart, "RecordStartAction", &TForm1::RecordStartClick);
    RecordStopAction = action(Texts::kRecordStop, "RecordStopAction", &TForm1::RecordStopClick);
    RecordSaveAction = action(Texts::kRecordSave, "RecordSaveAction", &TForm1::RecordSaveClick);
    StatusBar1->SetFixedPanelsToolTip(Texts::Shown(Texts::kRecordMenuHint));
    StatusBar1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(StatusBar1, &QWidget::customContextMenuRequested, this, [this](QPoint at) {
        ShowRecordActions();
        RecordMenu->popup(StatusBar1->mapToGlobal(at));
    });
    // The panel counts seconds.
    RecordTimer.setObjectName(QStringLiteral("RecordTimer"));
    RecordTimer.setInterval(500);
    On(&RecordTimer, &QTimer::timeout, &TForm1::RecordTimerTimer);
    ShowRecordActions();
}

QString TForm1::StatusToolTip() const {
    QStringList lines{RouteDescription(instrument_.Output(), instrument_.Route())};
    if (const QString news = recordStatus_.Description(); !news.isEmpty()) lines << news;
    if (DeviceViewOpens()) lines << Texts::Shown(Texts::kRouteClickHint);
    lines << Texts::Shown(Texts::kRecordMenuHint);
    return lines.join(QLatin1Char('\n'));
}

void TForm1::RecordTimerTimer() {
    if (const std::optional<RecordingProgress> progress = instrument_.RecordingSoFar())
        recordStatus_.Update(*progress, SteadyClockNs());
    ShowPortRoute();
}

void TForm1::ShowRecordActions() {
    RecordStartAction->setEnabled(!instrument_.IsRecording() && instrument_.Output());
    RecordStopAction->setEnabled(instrument_.IsRecording());
    RecordSaveAction->setEnabled(record_.has_value());
}

void TForm1::RecordStartClick() {
    StartRecord(kCoarsestDumpStep);
}

void TForm1::StartRecord(int64_t stepAtMost) {
    if (instrument_.StartRecording(stepAtMost)) {
        recordStatus_.Started();
        RecordTimer.start();
        RecordTimerTimer();
    }
    ShowRecordActions();
}

void TForm1::RecordStopClick() {
    RecordTimer.stop();
    if (std::optional<PortRecord> record = instrument_.StopRecording()) {
        record_ = std::move(record);
        recordStatus_.Stopped();
        ShowPortRoute();
    }
    ShowRecordActions();
    if (record_ && record_->lost != 0)
        messages_.Show(Texts::Shown(Texts::kRecordLost).arg(record_->lost));
}

void TForm1::RecordSaveClick() {
    const QString name = QFileDialog::getSaveFileName(this, Texts::Shown(Texts::kRecordSaveTitle),
                                                      {}, Texts::Shown(Texts::kRecordFilter));
    if (!name.isEmpty()) SaveRecord(name);
}

void TForm1::SaveRecord(const QString& name) {
    if (!record_) return;
    const std::optional<QByteArray> file = ExactFileName(name);
    if (!file) return;
    const QString message = SaveMessage(SaveRecordFile(*record_, *file), name);
    if (!message.isEmpty()) {
        messages_.Show(message);
        return;
    }
    recordStatus_.SavedTo(name);
    ShowPortRoute();
}
