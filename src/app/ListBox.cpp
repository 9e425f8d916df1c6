/*
 * A list view that holds one selection and reports only the user's changes to it. The three event
 * handlers pass their event to QListView inside TrackUserSelection, which compares the selected
 * row before and after; selectionCommand keeps those events from clearing the selection. Select()
 * bypasses that wrapper, so it stays silent.
 */
#include "app/ListBox.h"

#include <QMouseEvent>
#include <QStyledItemDelegate>

namespace {

constexpr int kLineHeight = 13;

class FixedLineDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        // The style's width is kept; only the height is fixed, so rows stay 13 pixels apart
        // whatever the font or style.
        return {QStyledItemDelegate::sizeHint(option, index).width(), kLineHeight};
    }
};

}  // namespace

TListBox::TListBox(QWidget* parent) : QListView(parent) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setUniformItemSizes(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setItemDelegate(new FixedLineDelegate(this));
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
        // Row -1 gives an invalid index, as does a row past the end; both leave no selection and
        // no current item.
        selectionModel()->clear();
    }
}

// Ctrl+click on the selected item and Ctrl+Space would deselect it, and a
// click below the last item would clear the selection.
QItemSelectionModel::SelectionFlags TListBox::selectionCommand(const QModelIndex& index,
                                                               const QEvent* event) const {
    const QItemSelectionModel::SelectionFlags command = QListView::selectionCommand(index, event);
    if (!index.isValid() || command & (QItemSelectionModel::Deselect | QItemSelectionModel::Toggle))
        return QItemSelectionModel::NoUpdate;
    return command;
}

template <class Handle>
void TListBox::TrackUserSelection(bool clicked, Handle&& handle) {
    const int before = SelectedIndex();
    handle();
    const int after = SelectedIndex();
    // Down from row 2 to 3 emits. Down on the last row does not, as before equals after. Clicking
    // row 3 again emits because clicked is true.
    if (after >= 0 && (clicked || after != before)) emit userSelected();
}

void TListBox::mousePressEvent(QMouseEvent* event) {
    // Tested before the base class handles the press, against the rows as they were when the user
    // clicked.
    const bool onItem = indexAt(event->position().toPoint()).isValid();
    TrackUserSelection(onItem, [&] { QListView::mousePressEvent(event); });
}

void TListBox::mouseMoveEvent(QMouseEvent* event) {
    TrackUserSelection(false, [&] { QListView::mouseMoveEvent(event); });
}

void TListBox::keyPressEvent(QKeyEvent* event) {
    TrackUserSelection(false, [&] { QListView::keyPressEvent(event); });
}
