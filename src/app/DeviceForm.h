#pragma once

#include <QTimer>
#include <QWidget>
#include <array>
#include <cstdint>
#include <optional>

#include "device/LineTrace.h"
#include "device/PrinterLines.h"
#include "output/OutputTarget.h"
#include "sevenport/PortSelection.h"

class Instrument;
class PortTap;
class QCheckBox;
class QLabel;
class QPainter;
class QStackedWidget;
class SimulatedPortIo;
class THexSpinBox;
class TLed;
class TPaintBox;

// The window "Устройство": what the port at the current base address got,
// on any way to it, as a board would show it. The printer port's data and
// control lines as lamps and its status lines as last read; the seven-port
// bank's ports and configuration register as lamps; a strip chart of the
// data lines. On the simulated device the status lines are switches, and
// each port of the bank has an input that a read-back returns: it is the
// only one to set the device's inputs. It follows the instrument's port as
// it changes, and samples what the port's tap watched at the screen's rate
// while it is shown, never at each access.
class TDeviceForm : public QWidget {
    Q_OBJECT

public:
    static constexpr int kRefreshMs = 16;
    static constexpr int64_t kChartSpanNs = 3'000'000'000;

    // It goes before `instrument` does.
    TDeviceForm(Instrument& instrument, QWidget* parent);
    ~TDeviceForm() override;

    // What each tick of the refresh timer does.
    void Sample();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    using LedRow = std::array<TLed*, 8>;

    // The instrument's port: its address, none while the Port text is no
    // address, whether it takes the printer handshake, and the simulated
    // device reached there, whose inputs the view sets, none on a real port.
    void FollowPort();

    QWidget* MakePrinterPage();
    QWidget* MakeBankPage();
    QWidget* MakeChart();
    // Eight lamps, bit 7 at the left as in the data bit boxes, named
    // `name` and the bit.
    QWidget* MakeLedRow(LedRow& leds, const QString& name);
    void StatusSwitchClick();
    void InputChange(int port);
    // The switches and inputs show the device's inputs at the new base.
    void ShowInputs();
    void RestartTrace();
    void PaintChart(QPainter& painter);
    // What a read of the status register gives on the simulated device.
    uint8_t StatusValue() const;
    // The simulated device's input at register `offset` of the output.
    std::optional<uint8_t> SimulatedInput(uint16_t offset) const;
    void SetSimulatedInput(uint16_t offset, std::optional<uint8_t> value);

    const Instrument& instrument_;
    PortTap& tap_;
    SimulatedPortIo* device_ = nullptr;
    std::optional<OutputTarget> output_;
    bool printer_ = false;
    LineTrace trace_{kChartSpanNs};
    QTimer refresh_;

    QStackedWidget* pages_;
    LedRow dataLeds_;
    QLabel* dataValue_;
    std::array<TLed*, kControlLines.size()> controlLeds_;
    QLabel* controlValue_;
    QWidget* statusSwitchRow_;
    std::array<QCheckBox*, kStatusLines.size()> statusSwitches_;
    QWidget* statusLedRow_;
    std::array<TLed*, kStatusLines.size()> statusLeds_;
    QLabel* statusValue_;
    QLabel* inputColumn_;
    std::array<LedRow, PortSelection::kPorts> portLeds_;
    std::array<QLabel*, PortSelection::kPorts> portValues_;
    std::array<THexSpinBox*, PortSelection::kPorts> inputs_;
    LedRow configLeds_;
    QLabel* configValue_;
    TPaintBox* chart_;
};
