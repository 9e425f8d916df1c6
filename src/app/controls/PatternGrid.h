#pragma once

#include <QAbstractScrollArea>
#include <memory>
#include <optional>

#include "grid/GridGeometry.h"
#include "grid/GridPicture.h"
#include "sequence/SequenceModel.h"

// The sequence as a grid of lines over steps, labelled D7 … D0 and with
// byte numbers, its rows as high as it is, edited with the mouse: a click
// flips a cell, a drag paints the cells it crosses to the first one's new
// value, a drag in the strips under the cells (or a click with Shift) selects
// columns. It repaints only when Refresh() finds something changed, so that a
// sequence edited or played at any rate costs at most one picture per call.
class TPatternGrid : public QAbstractScrollArea {
    Q_OBJECT

public:
    TPatternGrid(SequenceModel& model, QWidget* parent);
    ~TPatternGrid() override;

    const GridGeometry& Geometry() const { return geometry_; }
    void SetColumnWidth(int width);
    void ZoomIn();
    void ZoomOut();

    // The selected columns, within the sequence; without a selection the
    // current column alone, and an empty range at the end on no column.
    ColumnRange Selection() const;
    void ClearSelection();
    // The column marked current, if any.
    std::optional<int32_t> Current() const { return marks_.current; }
    // The program moves the current column, such as the list's selection
    // does; it is scrolled into view.
    void SetCurrent(std::optional<int32_t> column);
    void SetPlayed(std::optional<int32_t> column);
    // Repaints if anything shown changed since the last call.
    void Refresh();

signals:
    // The user made a column current.
    void currentPicked(int column);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    int32_t Count() const { return model_.Bytes().ByteCount(); }
    void ZoomTo(int width, int x);
    void FitLabels();
    void UpdateScrollRange();
    void ScrollTo(int32_t column);
    void Pick(int32_t column);
    void SelectTo(int32_t column);
    void PaintTo(int32_t column, int bit);
    void Changed() { dirty_ = true; }

    SequenceModel& model_;
    GridGeometry geometry_;
    GridMarks marks_;
    int32_t anchor_ = 0;
    bool dirty_ = true;
    // While a drag paints: its edits are one undo.
    std::unique_ptr<SequenceModel::Step> paintStep_;
    bool paintValue_ = false;
    std::optional<int32_t> lastPainted_;
    bool selecting_ = false;
};
