// The pattern grid and the undo of every edit of the sequence: the grid's
// window, opened from the list's context menu, and its current column kept
// the list's current item.
#include <QAction>

#include "app/GridForm.h"
#include "app/Unit1.h"
#include "app/controls/ListBox.h"
#include "app/controls/PatternGrid.h"
#include "app/settings/Screens.h"
#include "settings/GridFormSettings.h"
#include "settings/WindowPlacement.h"
#include "texts/Texts.h"

void TForm1::WireGrid() {
    const auto action = [this](Texts::Text text, const QList<QKeySequence>& keys,
                               void (TForm1::*handler)()) {
        auto* made = new QAction(Texts::Shown(text), this);
        made->setShortcuts(keys);
        On(made, &QAction::triggered, handler);
        addAction(made);
        return made;
    };
    UndoAction = action(Texts::kUndo, {QKeySequence(Qt::CTRL | Qt::Key_Z)}, &TForm1::UndoClick);
    RedoAction =
        action(Texts::kRedo,
               {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)},
               &TForm1::RedoClick);
    ListBox1->setContextMenuPolicy(Qt::ActionsContextMenu);
    ListBox1->addAction(
        action(Texts::kGridOpen, {QKeySequence(Qt::CTRL | Qt::Key_G)}, &TForm1::GridClick));
    connect(ListBox1, &TListBox::selectedChanged, this, [this] { ShowCurrentColumn(); });
}

void TForm1::UndoClick() {
    instrument_.Undo();
}

void TForm1::RedoClick() {
    instrument_.Redo();
}

void TForm1::GridClick() {
    ShowGridForm();
}

void TForm1::ShowGridForm() {
    if (!GridForm) {
        GridForm = new TGridForm(
            instrument_.Sequence(), [this] { return PlayedColumn(); }, {UndoAction, RedoAction},
            messages_, handlerErrors_, this);
        GridForm->addActions(TransportKeys);
        if (const auto bounds = gridWanted_.bounds
                                    ? BoundsOnScreens(*gridWanted_.bounds, ScreenGeometries())
                                    : std::nullopt)
            GridForm->setGeometry(*bounds);
        connect(GridForm->Grid(), &TPatternGrid::currentPicked, this, [this](int column) {
            handlerErrors_.RunHandler([&] {
                ListBox1->Select(column);
                ListBox1Click();
            });
        });
        ShowCurrentColumn();
    }
    GridForm->show();
    GridForm->raise();
}

void TForm1::ShowCurrentColumn() {
    if (!GridForm) return;
    const int selected = ListBox1->SelectedIndex();
    GridForm->Grid()->SetCurrent(selected < 0 ? std::nullopt : std::optional<int32_t>(selected));
}

// The cursor stands on the byte played last, as the list shows it after a
// step.
std::optional<int32_t> TForm1::PlayedColumn() const {
    if (!instrument_.IsPlaying()) return std::nullopt;
    const int32_t position = instrument_.Cursor().Position();
    if (!instrument_.Bytes().Contains(position)) return std::nullopt;
    return position;
}

std::optional<GridFormState> TForm1::GridFormShown() const {
    if (!GridForm) return std::nullopt;
    return GridFormState{GridForm->isVisible(), GridForm->geometry()};
}
