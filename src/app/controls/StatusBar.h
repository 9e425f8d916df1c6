#pragma once

#include <QWidget>
#include <span>

#include "app/Layout.h"

class QLabel;

// A row of fixed panels along the bottom edge, each with a bevel and a
// centred text, without a size grip.
class TStatusBar : public QWidget {
    Q_OBJECT

public:
    explicit TStatusBar(std::span<const StatusPanel> panels, QWidget* parent = nullptr);

    // The text of the last panel, the one that tells the program's state;
    // one wider than the panel is drawn narrower.
    void SetStatus(const QString& text);
    // Its tooltip: the state at more length.
    void SetStatusToolTip(const QString& text);
    // The tooltip of every other panel, whose texts stay as they are.
    void SetFixedPanelsToolTip(const QString& text);
    // Whether a click on that panel does something, shown by the pointer.
    void SetStatusClickable(bool clickable);

signals:
    void statusClicked();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void PlacePanels();
    void FitStatus();
    QLabel* LastPanel() const;

    std::span<const StatusPanel> panels_;
};
