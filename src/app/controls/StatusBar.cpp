#include "app/controls/StatusBar.h"

#include <QLabel>
#include <QMouseEvent>

#include "app/controls/FittedLabel.h"
#include "texts/Texts.h"

namespace {
// The panels stand off the bar's top edge and from one another.
constexpr int kTopGap = 2;
constexpr int kPanelGap = 2;
// Between a panel's text and its bevel.
constexpr int kTextMargin = 2;
}  // namespace

TStatusBar::TStatusBar(std::span<const StatusPanel> panels, QWidget* parent)
    : QWidget(parent), panels_(panels) {
    for (const StatusPanel& panel : panels_) {
        auto* label = new QLabel(Texts::Shown({kLayoutContext, panel.text}), this);
        label->setFrameStyle(QFrame::Panel |
                             (panel.bevel == Bevel::Raised ? QFrame::Raised : QFrame::Sunken));
        label->setAlignment(Qt::AlignCenter);
    }
    PlacePanels();
}

QLabel* TStatusBar::LastPanel() const {
    return findChildren<QLabel*>(Qt::FindDirectChildrenOnly).back();
}

void TStatusBar::SetStatus(const QString& text) {
    LastPanel()->setText(text);
    FitStatus();
}

void TStatusBar::FitStatus() {
    QLabel* panel = LastPanel();
    panel->setFont(
        FontFitting(font(), panel->text(), panel->contentsRect().width() - 2 * kTextMargin));
}

void TStatusBar::SetFixedPanelsToolTip(const QString& text) {
    const QList<QLabel*> labels = findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
    for (QLabel* label : labels.first(labels.size() - 1)) label->setToolTip(text);
}

void TStatusBar::SetStatusToolTip(const QString& text) {
    LastPanel()->setToolTip(text);
}

void TStatusBar::SetStatusClickable(bool clickable) {
    if (clickable)
        LastPanel()->setCursor(Qt::PointingHandCursor);
    else
        LastPanel()->unsetCursor();
}

// A label takes no click, so the bar gets it.
void TStatusBar::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && childAt(event->position().toPoint()) == LastPanel())
        emit statusClicked();
    QWidget::mousePressEvent(event);
}

void TStatusBar::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    PlacePanels();
    FitStatus();
}

void TStatusBar::PlacePanels() {
    const QList<QLabel*> labels = findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
    int left = 0;
    for (qsizetype i = 0; i < labels.size(); ++i) {
        const int width = panels_[size_t(i)].width;
        const int shown = width > 0 ? width - kPanelGap : this->width() - left;
        labels[i]->setGeometry(left, kTopGap, shown, height() - kTopGap);
        left += width;
    }
}
