// The byte sequence and the bit editor: the list, the data bit boxes and the
// buttons that edit them.
#include <QCheckBox>
#include <QPushButton>
#include <QSignalBlocker>

#include "app/Messages.h"
#include "app/Unit1.h"
#include "app/controls/ListBox.h"
#include "app/controls/RadioGroup.h"
#include "texts/Texts.h"

void TForm1::WireSequence() {
    On(AddBtn, &QPushButton::clicked, &TForm1::AddBtnClick);
    On(DelBtn, &QPushButton::clicked, &TForm1::DelBtnClick);
    On(ClearBtn, &QPushButton::clicked, &TForm1::ClearBtnClick);
    On(ListBox1, &TListBox::userSelected, &TForm1::ListBox1Click);
    for (QCheckBox* box : DataBits) On(box, &QCheckBox::toggled, &TForm1::CheckBox1Click);
    // Whoever rewrote the current item, the boxes show it as it now is, so
    // that a box's store never puts back a byte from before the edit; after
    // an undo or a redo they show the item too. Adding and deleting items
    // leave them as they are, as does a rewrite while they show a value read
    // back.
    connect(&instrument_.Sequence(), &SequenceModel::changed, this,
            [this](const SequenceChange& change) {
                if (change.fromHistory ||
                    (!BoxesShowReadBack() && change.RewroteInPlace(ListBox1->SelectedIndex())))
                    ShowItemBits();
            });
}

void TForm1::AddBtnClick() {
    if (!instrument_.AddByte()) {
        messages_.Show(Texts::Shown(Texts::kSequenceFull).arg(ByteSequence::kCapacity));
        return;
    }
    ListBox1->Select(instrument_.Bytes().ByteCount() - 1);
}

void TForm1::DelBtnClick() {
    const int selected = ListBox1->SelectedIndex();
    if (selected < 0) return;
    instrument_.DeleteByte(selected);
    ListBox1->Select(std::min(selected, instrument_.Bytes().ByteCount() - 1));
}

void TForm1::ClearBtnClick() {
    instrument_.ClearBytes();
}

void TForm1::ListBox1Click() {
    ShowItemBits();
}

void TForm1::CheckBox1Click() {
    if (BoxesShowReadBack()) return;
    StoreItemBits();
}

// In read mode the boxes show a value read back from a port, not an item.
bool TForm1::BoxesShowReadBack() const {
    return settings_.bankMode && PortMode->ItemIndex() == PortSelection::Read;
}

void TForm1::ShowItemBits() {
    const int selected = ListBox1->SelectedIndex();
    if (selected < 0) return;
    ShowDataBits(instrument_.Bytes().At(selected));
}

void TForm1::StoreItemBits() {
    if (instrument_.Bytes().ByteCount() == 0) {
        messages_.Show(Texts::Shown(Texts::kNeedOneByte));
        return;
    }
    if (ListBox1->SelectedIndex() < 0) ListBox1->Select(0);
    instrument_.SetByte(ListBox1->SelectedIndex(), DataBitsValue());
}

uint8_t TForm1::DataBitsValue() const {
    uint8_t value = 0;
    for (const QCheckBox* box : DataBits) value = uint8_t(value << 1) | (box->isChecked() ? 1 : 0);
    return value;
}

// Showing a byte is no edit: the boxes change without running their handler,
// so nothing is stored, no undo step is made and no playing step waits.
void TForm1::ShowDataBits(uint8_t value) {
    for (size_t i = 0; i < DataBits.size(); ++i) {
        const QSignalBlocker quiet(DataBits[i]);
        DataBits[i]->setChecked(value & (0x80 >> i));
    }
}
