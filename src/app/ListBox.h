#pragma once

#include <QListView>

// A single-selection list that tells apart the user's selections from the
// program's: userSelected() follows a click on an item or a selection made
// with the mouse or the keyboard, never a selection set by code. The user
// can move the selection but not clear it: a box click with nothing
// selected would store into the first item, a byte nobody chose.
class TListBox : public QListView {
    Q_OBJECT

public:
    explicit TListBox(QWidget* parent = nullptr);

    // The selected row, or -1.
    int SelectedIndex() const;
    // Selects `row` (none for -1) as the program, without userSelected().
    void Select(int row);

signals:
    void userSelected();

protected:
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event) const override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    template <class Handle>
    void TrackUserSelection(bool clicked, Handle&& handle);
};
