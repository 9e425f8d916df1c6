// Seven-port mode: the selection table edited through the port boxes, the
// configuration byte and reading a port back into the data bit boxes.
#include <QCheckBox>

#include "app/Unit1.h"
#include "app/controls/RadioGroup.h"

void TForm1::WireSevenPort() {
    for (QCheckBox* box : PortBoxes) On(box, &QCheckBox::toggled, &TForm1::CheckBox9Click);
    On(PortMode, &TRadioGroup::itemChanged, &TForm1::PortModeClick);
}

void TForm1::CheckBox9Click(QCheckBox* Sender) {
    const int mode = PortMode->ItemIndex();
    const int port = int(std::find(PortBoxes.begin(), PortBoxes.end(), Sender) - PortBoxes.begin());
    if (!instrument_.TakePortBox(mode, port, Sender->isChecked())) return;
    if (mode == PortSelection::Setup) {
        // Built from the boxes as they stand, not from the table: while a
        // mode switch sets the boxes one by one, each write shows that moment.
        std::array<bool, PortSelection::kPorts> outputs;
        for (size_t j = 0; j < PortBoxes.size(); ++j) outputs[j] = PortBoxes[j]->isChecked();
        instrument_.WriteConfiguration(outputs);
    } else if (mode == PortSelection::Read) {
        if (const std::optional<uint8_t> value = instrument_.ReadBack(port)) {
            ShowPortRow(PortSelection::Read);
            ShowDataBits(*value);
        }
    }
}

void TForm1::ShowPortRow(int mode) {
    for (int port = 0; port < PortSelection::kPorts; ++port)
        SetChecked(PortBoxes[size_t(port)], instrument_.Selection().Get(mode, port));
}

// Each box that changes runs its handler, so entering setup mode writes one
// configuration byte per changed box.
void TForm1::PortModeClick() {
    const int mode = PortMode->ItemIndex();
    instrument_.EnterPortMode(mode);
    ShowPortRow(mode);
}
