// The record of what the port got, with its times: started, stopped and
// saved from the menu of the status bar, beside the panel that tells how the
// address is reached.
#include <QFileDialog>
#include <QMenu>

#include "app/Messages.h"
#include "app/Unit1.h"
#include "app/controls/StatusBar.h"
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
    StatusBar1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(StatusBar1, &QWidget::customContextMenuRequested, this, [this](QPoint at) {
        ShowRecordActions();
        RecordMenu->popup(StatusBar1->mapToGlobal(at));
    });
    ShowRecordActions();
}

void TForm1::ShowRecordActions() {
    RecordStartAction->setEnabled(!instrument_.IsRecording() && instrument_.Address());
    RecordStopAction->setEnabled(instrument_.IsRecording());
    RecordSaveAction->setEnabled(record_.has_value());
}

void TForm1::RecordStartClick() {
    instrument_.StartRecording();
    ShowRecordActions();
}

void TForm1::RecordStopClick() {
    if (std::optional<PortRecord> record = instrument_.StopRecording()) record_ = std::move(record);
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
    if (const QString message = SaveMessage(SaveRecordFile(*record_, *file), name);
        !message.isEmpty())
        messages_.Show(message);
}
