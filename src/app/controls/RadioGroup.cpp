#include "app/controls/RadioGroup.h"

#include <QRadioButton>

namespace {
constexpr int kItemsTop = 14;
constexpr int kItemHeight = 13;
constexpr int kItemLeft = 8;
}  // namespace

TRadioGroup::TRadioGroup(const QStringList& items, QWidget* parent) : TGroupBox(QString(), parent) {
    for (int i = 0; i < items.size(); ++i) {
        auto* item = new QRadioButton(items[i], this);
        item->adjustSize();
        item->setGeometry(kItemLeft, kItemsTop + i * kItemHeight, item->width(), kItemHeight);
        buttons_.addButton(item, i);
    }
    buttons_.button(0)->setChecked(true);
    connect(&buttons_, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (checked) emit itemChanged();
    });
}

void TRadioGroup::SetItemIndex(int index) {
    buttons_.button(index)->setChecked(true);
}
