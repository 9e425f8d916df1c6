#pragma once

#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <optional>

#include "sequence/RangeEdits.h"
#include "texts/Texts.h"

class HandlerErrors;
class Messages;
class QAction;
class QBoxLayout;
class QKeySequence;
class QToolBar;
class SequenceModel;
class TPatternGrid;

// The window "Сетка узора": the sequence the list shows, as a grid to paint,
// with the edits of a run of columns as actions on two tool bars, side by
// side or in two rows as the width allows, and in the grid's context menu. The played column is
// sampled at the screen's refresh rate while it is shown, never at each step.
class TGridForm : public QWidget {
    Q_OBJECT

public:
    // Gives the column played last while playing.
    using PlayedColumn = std::function<std::optional<int32_t>()>;

    // `history` holds the undo and redo actions, shared with the main window;
    // the handlers run through `handlerErrors`, those of the window that
    // opens this one.
    TGridForm(SequenceModel& model, PlayedColumn played, const QList<QAction*>& history,
              Messages& messages, HandlerErrors& handlerErrors, QWidget* parent);

    TPatternGrid* Grid() const { return grid_; }
    // What each tick of the refresh timer does.
    void Sample();

    void CopyClick();
    void CutClick();
    void PasteClick();
    void DeleteClick();
    void InsertAfterClick();
    void InvertClick();
    void ShiftLeftClick();
    void ShiftRightClick();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void AddAction(QToolBar* bar, Texts::Text text, const QKeySequence& key,
                   void (TGridForm::*handler)());
    // What the two tool bars take side by side.
    int ToolsWidth() const;
    using PasteEdit = QString (*)(SequenceModel&, ColumnRange, const QByteArray&);
    // The clipboard's bytes into the sequence by `edit`.
    void PasteClipboard(PasteEdit edit);
    void Report(const QString& message);

    SequenceModel& model_;
    PlayedColumn played_;
    Messages& messages_;
    HandlerErrors& handlerErrors_;
    // The history and the clipboard's edits; the range's own edits and the
    // zoom.
    QToolBar* tools_;
    QToolBar* rangeTools_;
    QBoxLayout* toolRows_;
    TPatternGrid* grid_;
    QTimer refresh_;
};
