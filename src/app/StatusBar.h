#pragma once

#include <QWidget>
#include <span>

#include "app/Layout.h"

// A row of fixed panels along the bottom edge, each with a bevel and a
// centred text, without a size grip.
class TStatusBar : public QWidget {
    Q_OBJECT

public:
    explicit TStatusBar(std::span<const StatusPanel> panels, QWidget* parent = nullptr);

    // The text of the last panel, the one that tells the program's state.
    void SetStatus(const QString& text);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void PlacePanels();

    std::span<const StatusPanel> panels_;
};
