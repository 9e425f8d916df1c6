#include "app/controls/ListBox.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

#include "app/controls/QuietScrollBar.h"

namespace {

constexpr int kLineHeight = 13;

// The first row to show so that `row` appears where `hint` asks, the view
// scrolling by whole rows.
int TopRowFor(int row, int top, int visibleRows, QAbstractItemView::ScrollHint hint) {
    switch (hint) {
        case QAbstractItemView::PositionAtTop:
            return row;
        case QAbstractItemView::PositionAtBottom:
            return row - visibleRows + 1;
        case QAbstractItemView::PositionAtCenter:
            return row - visibleRows / 2;
        case QAbstractItemView::EnsureVisible:
            break;
    }
    if (row < top) return row;
    if (row >= top + visibleRows) return row - visibleRows + 1;
    return top;
}

// The focus frame of an item as the style frames it when it draws the item.
QStyleOptionFocusRect FocusFrame(const QStyleOptionViewItem& item) {
    QStyleOptionFocusRect frame;
    frame.QStyleOption::operator=(item);
    frame.rect =
        item.widget->style()->subElementRect(QStyle::SE_ItemViewItemFocusRect, &item, item.widget);
    frame.state |= QStyle::State_KeyboardFocusChange | QStyle::State_Item;
    const QPalette::ColorGroup group =
        item.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
    frame.backgroundColor = item.palette.color(
        group, item.state & QStyle::State_Selected ? QPalette::Highlight : QPalette::Window);
    return frame;
}

}  // namespace

TListBox::TListBox(QWidget* parent) : QAbstractItemView(parent) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBar(new TQuietScrollBar(Qt::Vertical, this));
}

int TListBox::SelectedIndex() const {
    if (!selectionModel()) return -1;
    const QModelIndexList rows = selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void TListBox::Select(int row) {
    const QModelIndex index = model()->index(row, 0);
    if (index.isValid()) {
        selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
        scrollTo(index);
    } else {
        selectionModel()->clear();
    }
}

// Ctrl+click on the selected item and Ctrl+Space would deselect it, and a
// click below the last item would clear the selection.
QItemSelectionModel::SelectionFlags TListBox::selectionCommand(const QModelIndex& index,
                                                               const QEvent* event) const {
    const QItemSelectionModel::SelectionFlags command =
        QAbstractItemView::selectionCommand(index, event);
    if (!index.isValid() || command & (QItemSelectionModel::Deselect | QItemSelectionModel::Toggle))
        return QItemSelectionModel::NoUpdate;
    return command;
}

// The base view handles the selection and the current item on these, before
// they reach here; the rows' places need nothing but the new count.
void TListBox::setModel(QAbstractItemModel* model) {
    if (this->model()) disconnect(this->model(), nullptr, this, nullptr);
    QAbstractItemView::setModel(model);
    if (!model) return;
    connect(model, &QAbstractItemModel::rowsInserted, this, &TListBox::RowsChanged);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &TListBox::RowsChanged);
    connect(model, &QAbstractItemModel::modelReset, this, &TListBox::RowsChanged);
    connect(model, &QAbstractItemModel::layoutChanged, this, &TListBox::RowsChanged);
    RowsChanged();
}

void TListBox::RowsChanged() {
    updateGeometries();
    viewport()->update();
    ReportSelected();
}

// A click makes the item current before it selects it, so the selection, not
// the current index, is what tells.
void TListBox::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) {
    QAbstractItemView::selectionChanged(selected, deselected);
    ReportSelected();
}

void TListBox::ReportSelected() {
    const int row = SelectedIndex();
    if (row == reportedRow_) return;
    reportedRow_ = row;
    emit selectedChanged(row);
}

int TListBox::RowCount() const {
    return model() ? model()->rowCount(rootIndex()) : 0;
}

int TListBox::TopRow() const {
    return verticalScrollBar()->value();
}

int TListBox::VisibleRows() const {
    return std::max(1, viewport()->height() / kLineHeight);
}

int TListBox::RowAt(int y) const {
    return TopRow() + (y < 0 ? -1 : y / kLineHeight);
}

QRect TListBox::RowRect(int row) const {
    return {0, (row - TopRow()) * kLineHeight, viewport()->width(), kLineHeight};
}

QRect TListBox::visualRect(const QModelIndex& index) const {
    if (!index.isValid() || index.parent() != rootIndex()) return {};
    return RowRect(index.row());
}

void TListBox::scrollTo(const QModelIndex& index, ScrollHint hint) {
    if (!index.isValid()) return;
    verticalScrollBar()->setValue(TopRowFor(index.row(), TopRow(), VisibleRows(), hint));
}

QModelIndex TListBox::indexAt(const QPoint& point) const {
    if (point.x() < 0 || point.x() >= viewport()->width()) return {};
    const int row = RowAt(point.y());
    if (row < 0 || row >= RowCount()) return {};
    return model()->index(row, 0, rootIndex());
}

QModelIndex TListBox::moveCursor(CursorAction action, Qt::KeyboardModifiers) {
    const int rows = RowCount();
    if (rows == 0) return {};
    const QModelIndex current = currentIndex();
    if (!current.isValid()) return model()->index(0, 0, rootIndex());
    int row = current.row();
    // A list of one column moves with Left and Right as with Up and Down.
    switch (action) {
        case MoveUp:
        case MoveLeft:
        case MovePrevious:
            --row;
            break;
        case MoveDown:
        case MoveRight:
        case MoveNext:
            ++row;
            break;
        case MovePageUp:
            row -= VisibleRows();
            break;
        case MovePageDown:
            row += VisibleRows();
            break;
        case MoveHome:
            row = 0;
            break;
        case MoveEnd:
            row = rows - 1;
            break;
    }
    return model()->index(std::clamp(row, 0, rows - 1), 0, rootIndex());
}

int TListBox::horizontalOffset() const {
    return 0;
}

int TListBox::verticalOffset() const {
    return TopRow() * kLineHeight;
}

bool TListBox::isIndexHidden(const QModelIndex&) const {
    return false;
}

void TListBox::setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) {
    const QRect area = rect.normalized();
    const int first = std::max(0, RowAt(area.top()));
    const int last = std::min(RowCount() - 1, RowAt(area.bottom()));
    QItemSelection rows;
    if (first <= last)
        rows.select(model()->index(first, 0, rootIndex()), model()->index(last, 0, rootIndex()));
    selectionModel()->select(rows, command);
}

QRegion TListBox::visualRegionForSelection(const QItemSelection& selection) const {
    const QRect shown = viewport()->rect();
    QRegion region;
    for (const QItemSelectionRange& range : selection)
        region += (RowRect(range.top()) | RowRect(range.bottom())) & shown;
    return region;
}

void TListBox::updateGeometries() {
    const int visible = VisibleRows();
    verticalScrollBar()->setRange(0, std::max(0, RowCount() - visible));
    verticalScrollBar()->setPageStep(visible);
    verticalScrollBar()->setSingleStep(1);
    QAbstractItemView::updateGeometries();
}

// Repainting the dozen visible rows costs less than moving the drawn ones.
void TListBox::scrollContentsBy(int, int) {
    viewport()->update();
}

// Paints as the style paints an item view's item: its panel, its text and,
// on the current item, the focus frame. Only the visible rows are painted,
// and each text is laid out once (an item shows one of 256 texts): laying
// the texts out anew on every repaint cost most of an edit.
void TListBox::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const QStyle::State viewState = option.state;
    const QPalette::ColorGroup group = !(viewState & QStyle::State_Enabled) ? QPalette::Disabled
                                       : viewState & QStyle::State_Active   ? QPalette::Normal
                                                                            : QPalette::Inactive;
    const int textMargin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    const QModelIndex current = currentIndex();
    const bool focus = (hasFocus() || viewport()->hasFocus()) && current.isValid();
    const int first = std::max(0, RowAt(event->rect().top()));
    const int last = std::min(RowCount() - 1, RowAt(event->rect().bottom()));
    for (int row = first; row <= last; ++row) {
        const QModelIndex index = model()->index(row, 0, rootIndex());
        const bool selected = selectionModel()->isSelected(index);
        option.rect = RowRect(row);
        option.state = viewState;
        option.state.setFlag(QStyle::State_Selected, selected);
        option.state.setFlag(QStyle::State_HasFocus, focus && index == current);
        style()->drawPrimitive(QStyle::PE_PanelItemViewItem, &option, &painter, this);
        painter.setPen(
            option.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
        const QTextLayout& text = LaidOut(index.data().toString());
        const QTextLine line = text.lineAt(0);
        // Placed where the style places an item's text: aligned within the
        // style's text area less the margins, at its size in whole pixels.
        const QRect area = style()
                               ->subElementRect(QStyle::SE_ItemViewItemText, &option, this)
                               .adjusted(textMargin, 0, -textMargin, 0);
        const QSize size(int(line.naturalTextWidth()), int(line.height()));
        text.draw(
            &painter,
            QStyle::alignedRect(option.direction, option.displayAlignment, size, area).topLeft());
        if (option.state & QStyle::State_HasFocus) {
            const QStyleOptionFocusRect frame = FocusFrame(option);
            style()->drawPrimitive(QStyle::PE_FrameFocusRect, &frame, &painter, this);
        }
    }
}

const QTextLayout& TListBox::LaidOut(const QString& text) {
    auto found = laidOut_.find(text);
    if (found == laidOut_.end()) {
        if (laidOut_.size() >= kMostLaidOutTexts) laidOut_.clear();
        auto layout = std::make_unique<QTextLayout>(text, font());
        layout->beginLayout();
        layout->createLine().setPosition({0, 0});
        layout->endLayout();
        found = laidOut_.emplace(text, std::move(layout)).first;
    }
    return *found->second;
}

void TListBox::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) laidOut_.clear();
    QAbstractItemView::changeEvent(event);
}

template <class Handle>
void TListBox::TrackUserSelection(bool clicked, Handle&& handle) {
    const int before = SelectedIndex();
    handle();
    const int after = SelectedIndex();
    if (after >= 0 && (clicked || after != before)) emit userSelected();
}

// Only the left button selects; the others leave the list as it is.
void TListBox::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const bool onItem = indexAt(event->position().toPoint()).isValid();
    TrackUserSelection(onItem, [&] { QAbstractItemView::mousePressEvent(event); });
}

void TListBox::mouseMoveEvent(QMouseEvent* event) {
    TrackUserSelection(false, [&] { QAbstractItemView::mouseMoveEvent(event); });
}

void TListBox::keyPressEvent(QKeyEvent* event) {
    TrackUserSelection(false, [&] { QAbstractItemView::keyPressEvent(event); });
}
