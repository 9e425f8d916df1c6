#include "app/DeviceForm.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "app/controls/GroupBox.h"
#include "app/controls/HexSpinBox.h"
#include "app/controls/Led.h"
#include "app/controls/PaintBox.h"
#include "device/StripChart.h"
#include "playback/Instrument.h"
#include "port/PrinterPort.h"
#include "port/SimulatedPortIo.h"
#include "record/PortTap.h"
#include "texts/Texts.h"

namespace {

enum Page { PrinterPage, BankPage, NoAddressPage };

constexpr QSize kChartPicture(320, 96);
constexpr int kLaneLabelWidth = 14;
constexpr uint16_t kConfigurationOffset = 7;
constexpr int kNoInput = -1;

QString ByteText(uint8_t value) {
    return QStringLiteral("%1").arg(value, 2, 16, QLatin1Char('0')).toUpper() + u'h';
}

QString ByteText(std::optional<uint8_t> value) {
    return value ? ByteText(*value) : Texts::Shown(Texts::kUnknownValue);
}

QLabel* ValueLabel(const QString& name) {
    auto* label = new QLabel(ByteText(0));
    label->setObjectName(name);
    label->setMinimumWidth(label->fontMetrics().horizontalAdvance(QStringLiteral("FFh  ")));
    return label;
}

// A row of widgets in one cell of a page's grid, lined up with its
// neighbours.
QHBoxLayout* RowLayout(QWidget* row) {
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    return layout;
}

void SetText(QLabel* label, const QString& text) {
    if (label->text() != text) label->setText(text);
}

}  // namespace

TDeviceForm::TDeviceForm(Instrument& instrument, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      instrument_(instrument),
      tap_(instrument.Tap()),
      refresh_(this) {
    setObjectName(QStringLiteral("DeviceForm"));
    setWindowTitle(Texts::Shown(Texts::kDeviceTitle));
    if (parent) setFont(parent->font());
    pages_ = new QStackedWidget;
    pages_->insertWidget(PrinterPage, MakePrinterPage());
    pages_->insertWidget(BankPage, MakeBankPage());
    auto* noAddress = new QLabel(Texts::Shown(Texts::kInvalidAddress));
    noAddress->setAlignment(Qt::AlignCenter);
    pages_->insertWidget(NoAddressPage, noAddress);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages_);
    layout->addWidget(MakeChart());
    layout->setSizeConstraint(QLayout::SetFixedSize);
    refresh_.setObjectName(QStringLiteral("DeviceRefresh"));
    refresh_.setInterval(kRefreshMs);
    connect(&refresh_, &QTimer::timeout, this, &TDeviceForm::Sample);
    connect(&instrument, &Instrument::portChanged, this, &TDeviceForm::FollowPort);
    FollowPort();
}

TDeviceForm::~TDeviceForm() {
    tap_.Watch(std::nullopt);
}

QWidget* TDeviceForm::MakeLedRow(LedRow& leds, const QString& name) {
    auto* row = new QWidget;
    QHBoxLayout* layout = RowLayout(row);
    layout->setSpacing(2);
    for (size_t i = 0; i < leds.size(); ++i) {
        leds[i] = new TLed;
        leds[i]->setObjectName(QStringLiteral("%1Led%2").arg(name).arg(7 - i));
        leds[i]->setToolTip(Texts::Shown(Texts::kLedBit).arg(7 - i));
        layout->addWidget(leds[i]);
    }
    return row;
}

QWidget* TDeviceForm::MakePrinterPage() {
    auto* page = new TGroupBox(Texts::Shown(Texts::kPrinterPortGroup));
    auto* grid = new QGridLayout(page);
    grid->addWidget(new QLabel(Texts::Shown(Texts::kDataRow)), 0, 0);
    grid->addWidget(MakeLedRow(dataLeds_, QStringLiteral("Data")), 0, 1);
    grid->addWidget(dataValue_ = ValueLabel(QStringLiteral("DataValue")), 0, 2);

    grid->addWidget(new QLabel(Texts::Shown(Texts::kControlRow)), 1, 0);
    auto* control = new QWidget;
    QHBoxLayout* controlLayout = RowLayout(control);
    for (size_t i = 0; i < kControlLines.size(); ++i) {
        controlLeds_[i] = new TLed;
        controlLeds_[i]->setObjectName(QStringLiteral("Control%1").arg(kControlLines[i].name));
        controlLayout->addWidget(controlLeds_[i]);
        controlLayout->addWidget(new QLabel(QString::fromLatin1(kControlLines[i].name)));
    }
    grid->addWidget(control, 1, 1);
    grid->addWidget(controlValue_ = ValueLabel(QStringLiteral("ControlValue")), 1, 2);

    grid->addWidget(new QLabel(Texts::Shown(Texts::kStatusRow)), 2, 0);
    statusSwitchRow_ = new QWidget;
    QHBoxLayout* switchLayout = RowLayout(statusSwitchRow_);
    statusLedRow_ = new QWidget;
    QHBoxLayout* ledLayout = RowLayout(statusLedRow_);
    for (size_t i = 0; i < kStatusLines.size(); ++i) {
        const QString name = QString::fromLatin1(kStatusLines[i].name);
        statusSwitches_[i] = new QCheckBox(name);
        statusSwitches_[i]->setObjectName(QStringLiteral("Status%1").arg(name));
        statusSwitches_[i]->setToolTip(Texts::Shown(Texts::kStatusSwitchHint));
        connect(statusSwitches_[i], &QCheckBox::toggled, this, &TDeviceForm::StatusSwitchClick);
        switchLayout->addWidget(statusSwitches_[i]);
        statusLeds_[i] = new TLed;
        statusLeds_[i]->setObjectName(QStringLiteral("StatusLed%1").arg(name));
        ledLayout->addWidget(statusLeds_[i]);
        ledLayout->addWidget(new QLabel(name));
    }
    // One of the two shows: the switches on the simulated device, the lamps
    // of what a read gave on a real port.
    auto* status = new QWidget;
    QHBoxLayout* statusLayout = RowLayout(status);
    statusLayout->addWidget(statusSwitchRow_);
    statusLayout->addWidget(statusLedRow_);
    grid->addWidget(status, 2, 1);
    grid->addWidget(statusValue_ = ValueLabel(QStringLiteral("StatusValue")), 2, 2);
    return page;
}

QWidget* TDeviceForm::MakeBankPage() {
    auto* page = new TGroupBox(Texts::Shown(Texts::kSevenPortsGroup));
    auto* grid = new QGridLayout(page);
    inputColumn_ = new QLabel(Texts::Shown(Texts::kInputColumn));
    grid->addWidget(inputColumn_, 0, 3, Qt::AlignHCenter);
    for (int port = 0; port < PortSelection::kPorts; ++port) {
        const size_t k = size_t(port);
        grid->addWidget(new QLabel(Texts::Shown(Texts::kPortRow).arg(port)), port + 1, 0);
        grid->addWidget(MakeLedRow(portLeds_[k], QStringLiteral("Port%1").arg(port)), port + 1, 1);
        grid->addWidget(portValues_[k] = ValueLabel(QStringLiteral("PortValue%1").arg(port)),
                        port + 1, 2);
        inputs_[k] = new THexSpinBox;
        inputs_[k]->setObjectName(QStringLiteral("Input%1").arg(port));
        inputs_[k]->setMinimum(kNoInput);
        inputs_[k]->setSpecialValueText(Texts::Shown(Texts::kNoInput));
        inputs_[k]->setToolTip(Texts::Shown(Texts::kInputHint));
        connect(inputs_[k], &QSpinBox::valueChanged, this, [this, port] { InputChange(port); });
        grid->addWidget(inputs_[k], port + 1, 3);
    }
    const int configRow = PortSelection::kPorts + 1;
    grid->addWidget(new QLabel(Texts::Shown(Texts::kConfigurationRow)), configRow, 0);
    grid->addWidget(MakeLedRow(configLeds_, QStringLiteral("Config")), configRow, 1);
    grid->addWidget(configValue_ = ValueLabel(QStringLiteral("ConfigValue")), configRow, 2);
    return page;
}

QWidget* TDeviceForm::MakeChart() {
    auto* group = new TGroupBox(Texts::Shown(Texts::kLineChartGroup));
    auto* layout = new QHBoxLayout(group);
    chart_ = new TPaintBox;
    chart_->setObjectName(QStringLiteral("LineChart"));
    chart_->setFixedSize(kChartPicture + QSize(kLaneLabelWidth, 0));
    connect(chart_, &TPaintBox::paint, this, &TDeviceForm::PaintChart);
    layout->addWidget(chart_);
    return group;
}

void TDeviceForm::FollowPort() {
    output_ = instrument_.Output();
    printer_ = instrument_.PrinterPort();
    device_ = instrument_.SimulatedDevice();
    const bool simulated = device_ != nullptr;
    statusSwitchRow_->setVisible(simulated);
    statusLedRow_->setVisible(!simulated);
    inputColumn_->setVisible(simulated);
    for (THexSpinBox* input : inputs_) input->setVisible(simulated);
    const int page = !output_ ? NoAddressPage : printer_ ? PrinterPage : BankPage;
    // The window takes the size of the page it shows, not of the largest.
    for (int i = 0; i < pages_->count(); ++i) {
        const QSizePolicy::Policy policy =
            i == page ? QSizePolicy::Preferred : QSizePolicy::Ignored;
        pages_->widget(i)->setSizePolicy(policy, policy);
    }
    pages_->setCurrentIndex(page);
    ShowInputs();
    if (isVisible()) RestartTrace();
    Sample();
}

void TDeviceForm::ShowInputs() {
    if (!device_) return;
    const uint8_t status = StatusValue();
    for (size_t i = 0; i < kStatusLines.size(); ++i) {
        const QSignalBlocker quiet(statusSwitches_[i]);
        statusSwitches_[i]->setChecked(LineHigh(status, kStatusLines[i]));
    }
    // A printer port's page has no bank inputs.
    if (printer_) return;
    for (int port = 0; port < PortSelection::kPorts; ++port) {
        const QSignalBlocker quiet(inputs_[size_t(port)]);
        const std::optional<uint8_t> input = SimulatedInput(uint16_t(port));
        inputs_[size_t(port)]->setValue(input ? int(*input) : kNoInput);
    }
}

std::optional<uint8_t> TDeviceForm::SimulatedInput(uint16_t offset) const {
    if (const IoBase* base = std::get_if<IoBase>(&*output_))
        return device_->input(uint16_t(base->base + offset));
    return device_->input(std::get<OutputName>(*output_), offset);
}

void TDeviceForm::SetSimulatedInput(uint16_t offset, std::optional<uint8_t> value) {
    if (const IoBase* base = std::get_if<IoBase>(&*output_))
        return device_->setInput(uint16_t(base->base + offset), value);
    device_->setInput(std::get<OutputName>(*output_), offset, value);
}

// What a read of the status register gives.
uint8_t TDeviceForm::StatusValue() const {
    if (const std::optional<uint8_t> input = SimulatedInput(kStatusRegister)) return *input;
    if (const IoBase* base = std::get_if<IoBase>(&*output_))
        return device_->written(uint16_t(base->base + kStatusRegister));
    return device_->written(std::get<OutputName>(*output_), kStatusRegister);
}

void TDeviceForm::StatusSwitchClick() {
    if (!device_) return;
    uint8_t status = StatusValue();
    for (size_t i = 0; i < kStatusLines.size(); ++i)
        status = WithLine(status, kStatusLines[i], statusSwitches_[i]->isChecked());
    SetSimulatedInput(kStatusRegister, status);
    Sample();
}

void TDeviceForm::InputChange(int port) {
    if (!device_) return;
    const int value = inputs_[size_t(port)]->value();
    SetSimulatedInput(uint16_t(port),
                      value == kNoInput ? std::nullopt : std::optional<uint8_t>(uint8_t(value)));
}

void TDeviceForm::Sample() {
    if (output_) {
        // A register the view does not know yet shows dark.
        const auto show = [](const LedRow& leds, QLabel* label, std::optional<uint8_t> value) {
            for (size_t i = 0; i < leds.size(); ++i)
                leds[i]->SetLit(value.value_or(0) & (0x80 >> i));
            SetText(label, ByteText(value));
        };
        const auto showLines = [](const auto& leds, const auto& lines, QLabel* label,
                                  std::optional<uint8_t> value) {
            for (size_t i = 0; i < lines.size(); ++i)
                leds[i]->SetLit(value && LineHigh(*value, lines[i]));
            SetText(label, ByteText(value));
        };
        if (printer_) {
            show(dataLeds_, dataValue_, tap_.Written(0));
            showLines(controlLeds_, kControlLines, controlValue_, tap_.Written(kControlRegister));
            if (device_)
                SetText(statusValue_, ByteText(StatusValue()));
            else
                showLines(statusLeds_, kStatusLines, statusValue_, tap_.Read(kStatusRegister));
        } else {
            for (int port = 0; port < PortSelection::kPorts; ++port)
                show(portLeds_[size_t(port)], portValues_[size_t(port)],
                     tap_.Written(uint16_t(port)));
            show(configLeds_, configValue_, tap_.Written(kConfigurationOffset));
        }
    }
    if (const LineRing* lines = tap_.Lines(); lines && output_ && isVisible())
        trace_.Update(*lines, tap_.LineClock());
    chart_->update();
}

void TDeviceForm::RestartTrace() {
    tap_.Watch(output_);
    if (!output_) return;
    // In this order, so that a byte written meanwhile is either in the ring
    // after the start or already in the start's level.
    const int64_t now = tap_.LineClock();
    const uint64_t next = tap_.Lines()->End();
    trace_.Restart({now, tap_.Written(0).value_or(0)}, next);
}

void TDeviceForm::PaintChart(QPainter& painter) {
    const int64_t now = tap_.LineClock();
    const std::span<const LineRecord> records =
        output_ ? trace_.Records() : std::span<const LineRecord>();
    painter.drawImage(kLaneLabelWidth, 0,
                      DrawStripChart(records, {now - trace_.Span(), now}, kChartPicture));
    const int laneHeight = kChartPicture.height() / kStripChartLanes;
    for (int lane = 0; lane < kStripChartLanes; ++lane)
        painter.drawText(QRect(0, lane * laneHeight, kLaneLabelWidth, laneHeight), Qt::AlignCenter,
                         QString::number(7 - lane));
}

void TDeviceForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    RestartTrace();
    // What the watch starts from, before the first tick.
    Sample();
    refresh_.start();
}

void TDeviceForm::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    refresh_.stop();
    tap_.Watch(std::nullopt);
}
