// The device view: what the port got shown as a board would show it, opened
// from the status bar panel that tells how the address is reached.
#include "app/DeviceForm.h"
#include "app/Unit1.h"
#include "app/controls/StatusBar.h"

void TForm1::WireDevice() {
    On(StatusBar1, &TStatusBar::statusClicked, &TForm1::StatusBar1Click);
    // Within the change that moved the port, so that its errors end it too.
    connect(&instrument_, &Instrument::portChanged, this, [this] { FollowPort(); });
}

void TForm1::StatusBar1Click() {
    ShowDeviceForm();
}

void TForm1::ShowDeviceForm() {
    if (!DeviceViewOpens()) return;
    if (!DeviceForm) {
        DeviceForm = new TDeviceForm(instrument_, this);
    }
    DeviceForm->show();
    DeviceForm->raise();
}

// Wherever the address reaches a port: a refused one gets nothing to show.
bool TForm1::DeviceViewOpens() const {
    const std::optional<PortRoute> route = instrument_.Route();
    return route && route->kind != PortRoute::Kind::Refused;
}

// The view is made when it is first opened.
std::optional<bool> TForm1::DeviceFormOpen() const {
    if (!DeviceForm) return std::nullopt;
    return DeviceForm->isVisible();
}
