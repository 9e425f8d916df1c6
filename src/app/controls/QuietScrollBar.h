#pragma once

#include <QRect>
#include <QScrollBar>

// A scroll bar that repaints only when what it shows has changed. On a list
// of 100,000 rows a row more or less moves the slider by less than a pixel,
// yet a plain scroll bar repaints at every edit, and on such a list its
// repaint cost more than the edit and the list's own repaint together.
// Changes of value and range are weighed once the handler that made them
// has ended: an edit that adds a row and then scrolls to it passes through
// a state that is never shown.
class TQuietScrollBar : public QScrollBar {
    Q_OBJECT

public:
    using QScrollBar::QScrollBar;

protected:
    void sliderChange(SliderChange change) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // What the style draws of the value and the range: the slider's place
    // and size, and whether each end is reached (its arrow shows it).
    struct Look {
        QRect slider;
        bool atMinimum;
        bool atMaximum;

        bool operator==(const Look&) const = default;
    };
    Look Current() const;
    void RepaintIfChanged();

    Look painted_{};
    bool weighing_ = false;
};
