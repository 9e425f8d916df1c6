// The device view: the simulated device shown as a board would show it,
// opened from the status bar panel that tells how the address is reached.
#include "app/DeviceForm.h"
#include "app/Unit1.h"
#include "app/controls/StatusBar.h"
#include "port/SimulatedPortIo.h"

void TForm1::WireDevice() {
    On(StatusBar1, &TStatusBar::statusClicked, &TForm1::StatusBar1Click);
}

SimulatedPortIo* TForm1::SimulatedDevice() const {
    const std::optional<uint16_t> address = Writer.PortAddr;
    if (!address || port_.RouteOf(*address).kind != PortRoute::Kind::Simulated) return nullptr;
    return dynamic_cast<SimulatedPortIo*>(&port_);
}

void TForm1::StatusBar1Click() {
    ShowDeviceForm();
}

void TForm1::ShowDeviceForm() {
    SimulatedPortIo* device = SimulatedDevice();
    if (!device) return;
    if (!DeviceForm) {
        DeviceForm = new TDeviceForm(*device, this);
        DeviceForm->SetBase(Writer.PortAddr);
    }
    DeviceForm->show();
    DeviceForm->raise();
}

// The view is made when it is first opened.
std::optional<bool> TForm1::DeviceFormOpen() const {
    if (!DeviceForm) return std::nullopt;
    return DeviceForm->isVisible();
}
