#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

// A file-name field with a browse button at its right end that opens the
// system's file dialog. A chosen path with a blank in it is put in double
// quotes, so that taking the first word of the text keeps it whole. The
// field's context menu has the editing actions, then the actions added to
// this widget.
class TFilenameEdit : public QWidget {
    Q_OBJECT

public:
    explicit TFilenameEdit(QWidget* parent = nullptr);

    QString text() const;
    void setText(const QString& text);

    // Names kept between runs; nothing in the program adds to it.
    QStringList HistoryList;

private:
    void Browse();
    void ShowMenu(const QPoint& position);

    QLineEdit* edit_;
    QToolButton* browse_;
};
