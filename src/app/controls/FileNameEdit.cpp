#include "app/controls/FileNameEdit.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QStyle>
#include <QToolButton>

#include "sequence/ByteFile.h"
#include "texts/Texts.h"

TFilenameEdit::TFilenameEdit(QWidget* parent)
    : QWidget(parent), edit_(new QLineEdit(this)), browse_(new QToolButton(this)) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(edit_);
    layout->addWidget(browse_);
    browse_->setObjectName(QStringLiteral("FileNameBrowse"));
    browse_->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    browse_->setIconSize(QSize(12, 12));
    browse_->setFocusPolicy(Qt::NoFocus);
    setFocusPolicy(edit_->focusPolicy());
    setFocusProxy(edit_);
    connect(browse_, &QToolButton::clicked, this, &TFilenameEdit::Browse);
    edit_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(edit_, &QLineEdit::customContextMenuRequested, this, &TFilenameEdit::ShowMenu);
}

QString TFilenameEdit::text() const {
    return edit_->text();
}

void TFilenameEdit::setText(const QString& text) {
    edit_->setText(text);
}

void TFilenameEdit::Browse() {
    const QFileInfo current(ByteFileName(text()));
    const QString startFolder = current.absoluteDir().exists() ? current.absolutePath() : QString();
    const QString chosen =
        QFileDialog::getOpenFileName(this, Texts::Shown(Texts::kFileDialogTitle),
                                     current.isFile() ? current.absoluteFilePath() : startFolder,
                                     Texts::Shown(Texts::kAllFiles));
    if (chosen.isEmpty()) return;
    setText(chosen.contains(u' ') ? u'"' + chosen + u'"' : chosen);
}

void TFilenameEdit::ShowMenu(const QPoint& position) {
    QMenu* menu = edit_->createStandardContextMenu();
    menu->setObjectName(QStringLiteral("FileNameMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    if (!actions().isEmpty()) {
        menu->addSeparator();
        menu->addActions(actions());
    }
    menu->popup(edit_->mapToGlobal(position));
}
