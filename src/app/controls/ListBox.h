#pragma once

#include <QAbstractItemView>
#include <QTextLayout>
#include <memory>
#include <unordered_map>

// A single-selection list of one-line items of a fixed height. Every item
// has the same place arithmetic, so adding, removing or selecting an item,
// and scrolling to it, costs the same on a list of 100,001 items as on one
// of ten: nothing is laid out item by item. As a classic list of one column,
// it selects with the left button only, and Left and Right move as Up and
// Down do.
//
// It tells apart the user's selections from the program's: userSelected()
// follows a click on an item or a selection made with the mouse or the
// keyboard, never a selection set by code. The user can move the selection
// but not clear it: a box click with nothing selected would store into the
// first item, a byte nobody chose.
//
// The selected row is the list's current item. selectedChanged() follows
// every change of it, whatever made it: the user, the program, rows added or
// removed before it, or the list emptied or filled anew, which the item
// view's own signals tell late or not at all.
class TListBox : public QAbstractItemView {
    Q_OBJECT

public:
    explicit TListBox(QWidget* parent = nullptr);

    // The selected row, or -1.
    int SelectedIndex() const;
    // Selects `row` (none for -1) as the program, without userSelected().
    void Select(int row);

    void setModel(QAbstractItemModel* model) override;
    QRect visualRect(const QModelIndex& index) const override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    QModelIndex indexAt(const QPoint& point) const override;

signals:
    void userSelected();
    // The selected row, -1 for none.
    void selectedChanged(int row);

protected:
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event) const override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    int horizontalOffset() const override;
    int verticalOffset() const override;
    bool isIndexHidden(const QModelIndex& index) const override;
    void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) override;
    QRegion visualRegionForSelection(const QItemSelection& selection) const override;
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void selectionChanged(const QItemSelection& selected,
                          const QItemSelection& deselected) override;

    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    int RowCount() const;
    int TopRow() const;
    // Rows that fit whole into the viewport, at least one.
    int VisibleRows() const;
    // The row at height `y` of the viewport, whether or not the list has it.
    int RowAt(int y) const;
    QRect RowRect(int row) const;
    void RowsChanged();
    void ReportSelected();
    const QTextLayout& LaidOut(const QString& text);

    template <class Handle>
    void TrackUserSelection(bool clicked, Handle&& handle);

    // Far more than the 256 texts a byte's item can show; a bound only
    // against a model of other texts.
    static constexpr size_t kMostLaidOutTexts = 1024;
    std::unordered_map<QString, std::unique_ptr<QTextLayout>> laidOut_;
    int reportedRow_ = -1;
};
