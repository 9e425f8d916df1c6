#include "app/GridForm.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QScreen>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "app/HandlerErrors.h"
#include "app/Messages.h"
#include "app/controls/PatternGrid.h"
#include "sequence/ClipboardBytes.h"
#include "sequence/RangeEdits.h"
#include "sequence/SequenceModel.h"
#include "texts/Texts.h"

namespace {
constexpr QSize kFirstSize(640, 200);
constexpr qreal kFallbackRefreshHz = 60;
}  // namespace

TGridForm::TGridForm(SequenceModel& model, PlayedColumn played, const QList<QAction*>& history,
                     Messages& messages, QWidget* parent)
    : QWidget(parent, Qt::Window),
      model_(model),
      played_(std::move(played)),
      messages_(messages),
      refresh_(this) {
    setObjectName(QStringLiteral("GridForm"));
    setWindowTitle(Texts::Shown(Texts::kGridTitle));
    if (parent) setFont(parent->font());
    resize(kFirstSize);
    tools_ = new QToolBar;
    tools_->setObjectName(QStringLiteral("GridTools"));
    grid_ = new TPatternGrid(model_, this);
    grid_->setContextMenuPolicy(Qt::ActionsContextMenu);
    tools_->addActions(history);
    addActions(history);
    tools_->addSeparator();
    AddAction(Texts::kGridCopy, QKeySequence::Copy, &TGridForm::CopyClick);
    AddAction(Texts::kGridCut, QKeySequence::Cut, &TGridForm::CutClick);
    AddAction(Texts::kGridPaste, QKeySequence::Paste, &TGridForm::PasteClick);
    AddAction(Texts::kGridInsertAfter, QKeySequence(Qt::SHIFT | Qt::Key_Insert),
              &TGridForm::InsertAfterClick);
    AddAction(Texts::kGridDelete, QKeySequence::Delete, &TGridForm::DeleteClick);
    AddAction(Texts::kGridInvert, QKeySequence(Qt::CTRL | Qt::Key_I), &TGridForm::InvertClick);
    AddAction(Texts::kGridShiftLeft, QKeySequence(Qt::CTRL | Qt::Key_Up),
              &TGridForm::ShiftLeftClick);
    AddAction(Texts::kGridShiftRight, QKeySequence(Qt::CTRL | Qt::Key_Down),
              &TGridForm::ShiftRightClick);
    tools_->addSeparator();
    auto* zoomIn =
        tools_->addAction(Texts::Shown(Texts::kGridZoomIn), grid_, &TPatternGrid::ZoomIn);
    zoomIn->setShortcut(QKeySequence::ZoomIn);
    auto* zoomOut =
        tools_->addAction(Texts::Shown(Texts::kGridZoomOut), grid_, &TPatternGrid::ZoomOut);
    zoomOut->setShortcut(QKeySequence::ZoomOut);
    addActions({zoomIn, zoomOut});
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(tools_);
    layout->addWidget(grid_);
    refresh_.setObjectName(QStringLiteral("GridRefresh"));
    connect(&refresh_, &QTimer::timeout, this, &TGridForm::Sample);
}

void TGridForm::AddAction(Texts::Text text, const QKeySequence& key, void (TGridForm::*handler)()) {
    auto* action = new QAction(Texts::Shown(text), this);
    action->setShortcut(key);
    connect(action, &QAction::triggered, this,
            [this, handler] { RunHandler(messages_, [&] { (this->*handler)(); }); });
    tools_->addAction(action);
    grid_->addAction(action);
    addAction(action);
}

// An empty message: the edit was made.
void TGridForm::Report(const QString& message) {
    if (!message.isEmpty()) messages_.Show(message);
}

void TGridForm::Sample() {
    grid_->SetPlayed(played_());
    grid_->Refresh();
}

void TGridForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    const qreal hz =
        screen() && screen()->refreshRate() > 0 ? screen()->refreshRate() : kFallbackRefreshHz;
    refresh_.start(int(std::ceil(1000 / hz)));
    Sample();
}

void TGridForm::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    refresh_.stop();
}

void TGridForm::CopyClick() {
    QApplication::clipboard()->setMimeData(
        BytesMimeData(CopyRange(model_.Bytes(), grid_->Selection())).release());
}

void TGridForm::CutClick() {
    CopyClick();
    DeleteClick();
}

void TGridForm::DeleteClick() {
    DeleteRange(model_, grid_->Selection());
    grid_->ClearSelection();
}

void TGridForm::PasteClick() {
    PasteClipboard(&PasteOver);
}

void TGridForm::InsertAfterClick() {
    PasteClipboard(&InsertAfter);
}

void TGridForm::PasteClipboard(PasteEdit edit) {
    const std::optional<QByteArray> bytes =
        BytesFromMimeData(*QApplication::clipboard()->mimeData());
    Report(bytes ? edit(model_, grid_->Selection(), *bytes) : Texts::Shown(Texts::kPasteNoBytes));
}

void TGridForm::InvertClick() {
    InvertRange(model_, grid_->Selection());
}

void TGridForm::ShiftLeftClick() {
    ShiftRangeLeft(model_, grid_->Selection());
}

void TGridForm::ShiftRightClick() {
    ShiftRangeRight(model_, grid_->Selection());
}
