#pragma once

#include <QButtonGroup>

#include "app/controls/GroupBox.h"

// A frame of mutually exclusive items, one per line. itemChanged() follows
// every change of the selected item, by the user or by the program.
class TRadioGroup : public TGroupBox {
    Q_OBJECT

public:
    explicit TRadioGroup(const QStringList& items, QWidget* parent = nullptr);

    int ItemIndex() const { return buttons_.checkedId(); }
    void SetItemIndex(int index);

signals:
    void itemChanged();

private:
    QButtonGroup buttons_;
};
