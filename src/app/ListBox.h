#pragma once

#include <QListView>

// A single-selection list that tells apart the user's selections from the
// program's: userSelected() follows a click on an item or a selection made
// with the mouse or the keyboard, never a selection set by code.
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
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    template <class Handle>
    void TrackUserSelection(bool clicked, Handle&& handle);
};
