#include "app/controls/PatternGrid.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

#include "sequence/RangeEdits.h"

TPatternGrid::TPatternGrid(SequenceModel& model, QWidget* parent)
    : QAbstractScrollArea(parent), model_(model) {
    setObjectName(QStringLiteral("PatternGrid"));
    setFocusPolicy(Qt::StrongFocus);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    FitLabels();
    connect(&model_, &SequenceModel::changed, this, [this] {
        FitLabels();
        UpdateScrollRange();
        Changed();
    });
}

TPatternGrid::~TPatternGrid() = default;

void TPatternGrid::SetColumnWidth(int width) {
    ZoomTo(width, geometry_.labelWidth);
}

void TPatternGrid::ZoomIn() {
    ZoomTo(GridGeometry::WiderColumn(geometry_.columnWidth), geometry_.labelWidth);
}

void TPatternGrid::ZoomOut() {
    ZoomTo(GridGeometry::NarrowerColumn(geometry_.columnWidth), geometry_.labelWidth);
}

// The column under x stays where it is; over the row labels, the first.
void TPatternGrid::ZoomTo(int width, int x) {
    const int cellsX = std::max(0, x - geometry_.labelWidth);
    const int32_t column = geometry_.ColumnAt(geometry_.labelWidth + cellsX);
    geometry_.columnWidth = width;
    geometry_.firstColumn = GridGeometry::FirstColumnKeeping(column, cellsX, width);
    UpdateScrollRange();
    Changed();
}

// The strips take the font's labels, and the rows what height is left.
void TPatternGrid::FitLabels() {
    ::FitLabels(geometry_, font(), Count());
    geometry_.rowHeight = geometry_.RowHeightFilling(viewport()->height());
    const int least = geometry_.Height() - geometry_.CellsHeight() +
                      GridGeometry::kRows * GridGeometry::kLeastRowHeight;
    viewport()->setMinimumHeight(least);
    setMinimumHeight(least + horizontalScrollBar()->sizeHint().height() + 2 * frameWidth());
}

void TPatternGrid::UpdateScrollRange() {
    QScrollBar* bar = horizontalScrollBar();
    const int width = viewport()->width();
    const int cellsWidth = geometry_.CellsWidth(width);
    bar->setRange(0, geometry_.LastFirstColumn(Count(), width));
    bar->setPageStep(std::max(1, cellsWidth / geometry_.columnWidth));
    bar->setSingleStep(std::max(1, 16 / geometry_.columnWidth));
    // The range may have pulled the value in without a scroll.
    bar->setValue(geometry_.firstColumn);
    geometry_.firstColumn = bar->value();
}

void TPatternGrid::changeEvent(QEvent* event) {
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        FitLabels();
        UpdateScrollRange();
    }
    if (event->type() == QEvent::FontChange || event->type() == QEvent::PaletteChange) Changed();
}

void TPatternGrid::scrollContentsBy(int, int) {
    geometry_.firstColumn = horizontalScrollBar()->value();
    Changed();
}

void TPatternGrid::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    FitLabels();
    UpdateScrollRange();
    Changed();
}

void TPatternGrid::ScrollTo(int32_t column) {
    const int width = viewport()->width();
    if (column < geometry_.firstColumn)
        horizontalScrollBar()->setValue(column);
    else if (geometry_.ColumnX(column + 1) > width)
        horizontalScrollBar()->setValue(column + 1 -
                                        geometry_.CellsWidth(width) / geometry_.columnWidth);
}

ColumnRange TPatternGrid::Selection() const {
    const int32_t count = Count();
    if (marks_.selection.count > 0 && marks_.selection.first < count)
        return {marks_.selection.first,
                std::min(marks_.selection.count, count - marks_.selection.first)};
    if (marks_.current && *marks_.current < count) return {*marks_.current, 1};
    return {count, 0};
}

void TPatternGrid::ClearSelection() {
    marks_.selection = {};
    Changed();
}

void TPatternGrid::SetCurrent(std::optional<int32_t> column) {
    if (column == marks_.current) return;
    marks_.current = column;
    if (column && marks_.selection.count == 0) anchor_ = *column;
    if (column) ScrollTo(*column);
    Changed();
}

void TPatternGrid::SetPlayed(std::optional<int32_t> column) {
    if (column == marks_.played) return;
    marks_.played = column;
    Changed();
}

void TPatternGrid::Refresh() {
    if (std::exchange(dirty_, false)) viewport()->update();
}

void TPatternGrid::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    painter.drawImage(0, 0,
                      DrawGrid(model_.Bytes().Bytes(), geometry_, viewport()->size(), marks_,
                               {GridColours::FromPalette(palette()), font()}));
}

void TPatternGrid::Pick(int32_t column) {
    marks_.current = column;
    anchor_ = column;
    Changed();
    emit currentPicked(column);
}

void TPatternGrid::SelectTo(int32_t column) {
    column = std::clamp(column, 0, std::max(0, Count() - 1));
    const int32_t first = std::min(anchor_, column);
    marks_.selection = {first, std::max(anchor_, column) - first + 1};
    ScrollTo(column);
    Changed();
}

// Cells the mouse skipped between two moves are painted too, on a line
// between the two.
void TPatternGrid::PaintTo(int32_t column, int bit) {
    column = std::clamp(column, 0, Count() - 1);
    const int32_t from = lastPainted_.value_or(column);
    const int32_t step = column >= from ? 1 : -1;
    for (int32_t c = from; c != column + step; c += step)
        if (c != lastPainted_) SetBit(model_, c, bit, paintValue_);
    lastPainted_ = column;
}

void TPatternGrid::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const QPoint point = event->position().toPoint();
    const int32_t column = geometry_.ColumnAt(point.x());
    if (point.x() < geometry_.labelWidth || column < 0 || column >= Count()) return;
    const std::optional<int> bit = geometry_.BitAt(point.y());
    if (event->modifiers() & Qt::ShiftModifier) {
        SelectTo(column);
        selecting_ = true;
        return;
    }
    ClearSelection();
    Pick(column);
    if (!bit) {
        selecting_ = true;
        SelectTo(column);
        return;
    }
    paintStep_ = std::make_unique<SequenceModel::Step>(model_);
    paintValue_ = !(model_.Bytes().At(column) & (1u << *bit));
    lastPainted_.reset();
    PaintTo(column, *bit);
}

void TPatternGrid::mouseMoveEvent(QMouseEvent* event) {
    const QPoint point = event->position().toPoint();
    const int32_t column = geometry_.ColumnAt(point.x());
    if (selecting_) {
        SelectTo(column);
    } else if (paintStep_) {
        const std::optional<int> bit = geometry_.BitAt(point.y());
        if (bit && Count() > 0) PaintTo(column, *bit);
    }
}

void TPatternGrid::mouseReleaseEvent(QMouseEvent*) {
    selecting_ = false;
    paintStep_.reset();
    lastPainted_.reset();
}

void TPatternGrid::wheelEvent(QWheelEvent* event) {
    const int steps = event->angleDelta().y() / QWheelEvent::DefaultDeltasPerStep;
    if (steps == 0) return;
    if (event->modifiers() & Qt::ControlModifier) {
        const int width = steps > 0 ? GridGeometry::WiderColumn(geometry_.columnWidth)
                                    : GridGeometry::NarrowerColumn(geometry_.columnWidth);
        ZoomTo(width, int(event->position().x()));
    } else {
        QScrollBar* bar = horizontalScrollBar();
        bar->setValue(bar->value() - steps * 3 * bar->singleStep());
    }
    event->accept();
}

void TPatternGrid::keyPressEvent(QKeyEvent* event) {
    const int32_t count = Count();
    const int32_t current = marks_.current.value_or(0);
    int32_t target = current;
    switch (event->key()) {
        case Qt::Key_Left:
            target = current - 1;
            break;
        case Qt::Key_Right:
            target = current + 1;
            break;
        case Qt::Key_Home:
            target = 0;
            break;
        case Qt::Key_End:
            target = count - 1;
            break;
        default:
            QAbstractScrollArea::keyPressEvent(event);
            return;
    }
    if (count == 0) return;
    target = std::clamp(target, 0, count - 1);
    if (event->modifiers() & Qt::ShiftModifier) {
        if (marks_.selection.count == 0) anchor_ = current;
        SelectTo(target);
        marks_.current = target;
        emit currentPicked(target);
    } else {
        ClearSelection();
        Pick(target);
        ScrollTo(target);
    }
}
