// The device view: the simulated device shown as a board would show it,
// opened from the status bar panel that tells how the address is reached.
#include "app/DeviceForm.h"
#include "app/Unit1.h"
#include "app/controls/StatusBar.h"

void TForm1::WireDevice() {
    On(StatusBar1, &TStatusBar::statusClicked, &TForm1::StatusBar1Click);
}

void TForm1::StatusBar1Click() {
    ShowDeviceForm();
}

void TForm1::ShowDeviceForm() {
    SimulatedPortIo* device = instrument_.SimulatedDevice();
    if (!device) return;
    if (!DeviceForm) {
        DeviceForm = new TDeviceForm(*device, this);
        DeviceForm->SetBase(instrument_.Address(), instrument_.PrinterPort());
    }
    DeviceForm->show();
    DeviceForm->raise();
}

// The view is made when it is first opened.
std::optional<bool> TForm1::DeviceFormOpen() const {
    if (!DeviceForm) return std::nullopt;
    return DeviceForm->isVisible();
}
