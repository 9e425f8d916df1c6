#include "app/GridForm.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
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
constexpr QSize kFirstSize(640, 240);
constexpr qreal kFallbackRefreshHz = 60;
}  // namespace

TGridForm::TGridForm(SequenceModel& model, PlayedColumn played, const QList<QAction*>& history,
                     Messages& messages, HandlerErrors& handlerErrors, QWidget* parent)
    : QWidget(parent, Qt::Window),
      model_(model),
      played_(std::move(played)),
      messages_(messages),
      handlerErrors_(handlerErrors),
      refresh_(this) {
    setObjectName(QStringLiteral("GridForm"));
    setWindowTitle(Texts::Shown(Texts::kGridTitle));
    if (parent) setFont(parent->font());
    tools_ = new QToolBar;
    tools_->setObjectName(QStringLiteral("GridTools"));
    rangeTools_ = new QToolBar;
    rangeTools_->setObjectName(QStringLiteral("GridRangeTools"));
    grid_ = new TPatternGrid(model_, this);
    grid_->setContextMenuPolicy(Qt::ActionsContextMenu);
    tools_->addActions(history);
    addActions(history);
    tools_->addSeparator();
    AddAction(tools_, Texts::kGridCopy, QKeySequence::Copy, &TGridForm::CopyClick);
    AddAction(tools_, Texts::kGridCut, QKeySequence::Cut, &TGridForm::CutClick);
    AddAction(tools_, Texts::kGridPaste, QKeySequence::Paste, &TGridForm::PasteClick);
    AddAction(tools_, Texts::kGridInsertAfter, QKeySequence(Qt::SHIFT | Qt::Key_Insert),
              &TGridForm::InsertAfterClick);
    AddAction(tools_, Texts::kGridDelete, QKeySequence::Delete, &TGridForm::DeleteClick);
    AddAction(rangeTools_, Texts::kGridInvert, QKeySequence(Qt::CTRL | Qt::Key_I),
              &TGridForm::InvertClick);
    AddAction(rangeTools_, Texts::kGridShiftLeft, QKeySequence(Qt::CTRL | Qt::Key_Up),
              &TGridForm::ShiftLeftClick);
    AddAction(rangeTools_, Texts::kGridShiftRight, QKeySequence(Qt::CTRL | Qt::Key_Down),
              &TGridForm::ShiftRightClick);
    rangeTools_->addSeparator();
    auto* zoomIn =
        rangeTools_->addAction(Texts::Shown(Texts::kGridZoomIn), grid_, &TPatternGrid::ZoomIn);
    zoomIn->setShortcut(QKeySequence::ZoomIn);
    auto* zoomOut =
        rangeTools_->addAction(Texts::Shown(Texts::kGridZoomOut), grid_, &TPatternGrid::ZoomOut);
    zoomOut->setShortcut(QKeySequence::ZoomOut);
    addActions({zoomIn, zoomOut});
    toolRows_ = new QBoxLayout(QBoxLayout::LeftToRight);
    toolRows_->setSpacing(0);
    toolRows_->addWidget(tools_);
    toolRows_->addWidget(rangeTools_);
    toolRows_->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(toolRows_);
    layout->addWidget(grid_);
    // Wide enough for both tool bars in a row, as far as the screen allows;
    // narrower, they stand in two rows, so that no action hides behind an
    // extension.
    resize(std::clamp(ToolsWidth(), kFirstSize.width(),
                      std::max(kFirstSize.width(), screen()->availableGeometry().width())),
           kFirstSize.height());
    refresh_.setObjectName(QStringLiteral("GridRefresh"));
    connect(&refresh_, &QTimer::timeout, this, &TGridForm::Sample);
}

int TGridForm::ToolsWidth() const {
    return tools_->sizeHint().width() + rangeTools_->sizeHint().width();
}

void TGridForm::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    toolRows_->setDirection(width() >= ToolsWidth() ? QBoxLayout::LeftToRight
                                                    : QBoxLayout::TopToBottom);
}

void TGridForm::AddAction(QToolBar* bar, Texts::Text text, const QKeySequence& key,
                          void (TGridForm::*handler)()) {
    auto* action = new QAction(Texts::Shown(text), this);
    action->setShortcut(key);
    connect(action, &QAction::triggered, this,
            [this, handler] { handlerErrors_.RunHandler([&] { (this->*handler)(); }); });
    bar->addAction(action);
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
