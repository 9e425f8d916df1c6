#include "app/Unit1.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSpinBox>

#include "app/DeviceForm.h"
#include "app/FormBuilder.h"
#include "app/GridForm.h"
#include "app/HandlerErrors.h"
#include "app/Messages.h"
#include "app/PortRouteText.h"
#include "app/controls/FileNameEdit.h"
#include "app/controls/ListBox.h"
#include "app/controls/PaintBox.h"
#include "app/controls/RadioGroup.h"
#include "app/controls/StatusBar.h"
#include "control/ControlServer.h"
#include "settings/DeviceFormSettings.h"
#include "settings/MainFormSettings.h"
#include "settings/NumberText.h"
#include "texts/CalibrationFailureText.h"
#include "texts/Texts.h"

namespace {
constexpr QSize kClientSize(314, 486);
constexpr QPoint kDesignPosition(207, 100);
}  // namespace

TForm1::TForm1(PortIo& port, const FormContext& context, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint),
      messages_(context.messages),
      handlerErrors_(messages_),
      control_(*this, context.messages, handlerErrors_),
      instrument_(port, context.clocks, context.scheduling),
      RecordTimer(this),
      Timer1(this),
      FormStorage1(*this, context.settingsFile) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QString::fromUtf8(Texts::kCaption));
    setFixedSize(kClientSize);
    move(kDesignPosition);
    setFont(QFont(QStringLiteral("Liberation Sans"), 8));
    BuildControls(this, MainWindowLayout(), MainWindowPictures(), MainWindowStatusPanels());
    CalibrateBtn = Find<QPushButton>("CalibrateBtn");
    Speed = Find<QLabel>("Speed");
    Step = Find<QSpinBox>("Step");
    Busy = Find<QCheckBox>("Busy");
    Ack = Find<QCheckBox>("Ack");
    Port = Find<QLineEdit>("Port");
    Port7Mode = Find<QCheckBox>("Port7Mode");
    ListBox1 = Find<TListBox>("ListBox1");
    for (size_t i = 0; i < DataBits.size(); ++i)
        DataBits[i] = Find<QCheckBox>(QStringLiteral("CheckBox%1").arg(i + 1));
    AddBtn = Find<QPushButton>("AddBtn");
    DelBtn = Find<QPushButton>("DelBtn");
    ClearBtn = Find<QPushButton>("ClearBtn");
    NBytes = Find<QSpinBox>("NBytes");
    PortMode = Find<TRadioGroup>("PortMode");
    for (size_t k = 0; k < PortBoxes.size(); ++k)
        PortBoxes[k] = Find<QCheckBox>(QStringLiteral("CheckBox%1").arg(k + 10));
    ThreadBox = Find<QCheckBox>("ThreadBox");
    SynchronizeBox = Find<QCheckBox>("SynchronizeBox");
    FileName = Find<TFilenameEdit>("FileName");
    LoadBtn = Find<QPushButton>("LoadBtn");
    SaveBtn = Find<QPushButton>("SaveBtn");
    TimerBox = Find<QCheckBox>("TimerBox");
    TrafficBox = Find<TPaintBox>("TrafficBox");
    CurrTrafficLabel = Find<QLabel>("CurrTrafficLabel");
    MaxTrafficLabel = Find<QLabel>("MaxTrafficLabel");
    QuitBtn = Find<QPushButton>("QuitBtn");
    StatusBar1 = Find<TStatusBar>("StatusBar1");
    // Before the settings are read: should that fail, the window still has
    // its about text, and it tells that no port is used.
    ShowPortRoute();
    ListBox1->setModel(&instrument_.Sequence());
    Timer1.setObjectName(QStringLiteral("Timer1"));
    WireControls();
    WireStorage();
    FormCreate();
}

TForm1::~TForm1() {
    WaitForWorkers();
    // Written here, Visible is 1.
    if (!FormStorage1.Saved())
        handlerErrors_.ReportErrors([this] { FormStorage1.SaveSettings(true); });
    // The device view watches the instrument's tap, which goes before the
    // window's children do.
    delete DeviceForm;
}

void TForm1::SetChecked(QAbstractButton* box, bool checked) {
    handlerErrors_.ChangeControl([&] { box->setChecked(checked); });
}

void TForm1::WireControls() {
    WireSettings();
    On(CalibrateBtn, &QPushButton::clicked, &TForm1::CalibrateBtnClick);
    On(QuitBtn, &QPushButton::clicked, &TForm1::QuitBtnClick);
    WireSequence();
    WirePlayback();
    WireSevenPort();
    WireTraffic();
    WireFile();
    WireDevice();
    WirePortMenu();
    WireGrid();
    WireRecord();
}

void TForm1::WireSettings() {
    Reports(Busy, &InstrumentSettings::busy);
    Reports(Ack, &InstrumentSettings::ack);
    Reports(Port7Mode, &InstrumentSettings::bankMode);
    Reports(SynchronizeBox, &InstrumentSettings::synchronized);
    Reports(Step, &InstrumentSettings::stepUs);
    Reports(NBytes, &InstrumentSettings::cycleLength);
    On(Port, &QLineEdit::textChanged, &TForm1::PortChange);
}

void TForm1::Reports(QCheckBox* box, bool InstrumentSettings::*field) {
    connect(box, &QCheckBox::toggled, this, [this, field](bool checked) {
        handlerErrors_.RunHandler([&] { Report(field, checked); });
    });
}

void TForm1::Reports(QSpinBox* spin, int32_t InstrumentSettings::*field) {
    connect(spin, &QSpinBox::valueChanged, this, [this, field](int value) {
        handlerErrors_.RunHandler([&] { Report(field, int32_t(value)); });
    });
}

// The byte writer and the player may run on a worker thread, so they read
// the instrument's atomics, which it takes from the value, never a control.
void TForm1::TakeSettings(InstrumentSettings next) {
    settings_ = std::move(next);
    instrument_.Apply(settings_);
    ShowSettings();
}

// As the program sets them, so that an error of what a control's change runs
// ends the caller too. A control that already shows its setting is left
// alone, an edit's cursor included; its report then changes nothing.
void TForm1::ShowSettings() {
    handlerErrors_.ChangeControl([this] {
        if (Port->text() != settings_.portText) Port->setText(settings_.portText);
        Busy->setChecked(settings_.busy);
        Ack->setChecked(settings_.ack);
        Speed->setText(settings_.speed);
        Step->setValue(settings_.stepUs);
        NBytes->setValue(settings_.cycleLength);
        Port7Mode->setChecked(settings_.bankMode);
        SynchronizeBox->setChecked(settings_.synchronized);
    });
}

void TForm1::WireStorage() {
    FormStorage1.StoredProps =
        StoredPropsOf(*this, handlerErrors_, MainFormSettings::kAll, settings_,
                      [this](InstrumentSettings next) { TakeSettings(std::move(next)); });
    FormStorage1.OwnSections = {
        {
            [this](const IniFile& file) { deviceFormWanted_ = ReadDeviceFormOpen(file); },
            [this](IniFile& file) { WriteDeviceFormOpen(file, DeviceFormOpen()); },
        },
        {
            [this](const IniFile& file) { gridWanted_ = ReadGridFormState(file); },
            [this](IniFile& file) { WriteGridFormState(file, GridFormShown()); },
        }};
}

QString TForm1::AboutText() const {
    const QString scripts = server_ ? Texts::Shown(Texts::kAboutControl).arg(server_->SocketPath())
                            : serverProblem_.isEmpty()
                                ? QString()
                                : Texts::Shown(Texts::kAboutNoControl).arg(serverProblem_);
    return QString::fromUtf8(Texts::kCaption) +
           Texts::Shown(Texts::kAbout)
               .arg(RouteDescription(instrument_.Output(), instrument_.Route())) +
           (scripts.isEmpty() ? QString() : QLatin1Char('\n') + scripts);
}

void TForm1::ServeScripts() {
    auto server = std::make_unique<ControlServer>(control_);
    if (server->Listen(&serverProblem_)) server_ = std::move(server);
    ShowPortRoute();
}

void TForm1::ShowPortRoute() {
    const QString news = recordStatus_.PanelText();
    StatusBar1->SetStatus(news.isEmpty() ? RouteText(instrument_.Output(), instrument_.Route())
                                         : news);
    StatusBar1->SetStatusToolTip(StatusToolTip());
    StatusBar1->SetStatusClickable(instrument_.SimulatedDevice());
    setToolTip(AboutText());
}

void TForm1::FormCreate() {
    handlerErrors_.RunHandler([this] {
        instrument_.ClearPortSelection();
        FormStorage1.RestoreSettings();
        instrument_.Apply(settings_);
        FollowPort();
        TakeStoredSpeed();
        instrument_.Start();
        TimerBoxClick();
        ThreadBoxClick();
    });
}

void TForm1::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (std::exchange(shownOnce_, true)) return;
    // Run as a handler, so that an error of a handler that a restored value
    // sets off stays with that value and is dropped with it.
    handlerErrors_.RunHandler([this] {
        FormStorage1.RestoreSettings();
        if (deviceFormWanted_) ShowDeviceForm();
        if (gridWanted_.open) ShowGridForm();
    });
    ServeScripts();
}

void TForm1::closeEvent(QCloseEvent* event) {
    // No script acts on a window that is going.
    server_.reset();
    instrument_.EndPlaying();
    SaveSettings();
    // A window of its own, which would outlive this one's close.
    if (DeviceForm) DeviceForm->hide();
    if (GridForm) GridForm->hide();
    // Reported, but never a reason to keep the window open: a system that
    // refuses every printer initialisation must not keep the program alive.
    handlerErrors_.ReportErrors([this] { FormClose(); });
    event->accept();
}

void TForm1::FormClose() {
    // The timer stops first, so no tick reaches the instrument once it is closed.
    Timer1.stop();
    instrument_.Close();
}

void TForm1::QuitBtnClick() {
    instrument_.EndPlaying();
    // Leads to closeEvent, which saves the settings and runs FormClose.
    close();
}

void TForm1::PortChange() {
    Report(&InstrumentSettings::portText, Port->text());
}

void TForm1::FollowPort() {
    recordStatus_.RouteChanged();
    ShowPortRoute();
    ShowRecordActions();
}

void TForm1::CalibrateBtnClick() {
    CalibrateBtn->setEnabled(false);
    const auto enableAgain = qScopeGuard([this] { CalibrateBtn->setEnabled(true); });
    ShowMeasuredSpeed(instrument_.Calibrate());
}

// A stored speed that is no number stops the start here, before any port is
// touched, as it stops a play from the command line.
void TForm1::TakeStoredSpeed() {
    const bool measures = Instrument::MeasuresSpeed(settings_.speed);
    const std::optional<int32_t> loops = instrument_.TakeStoredSpeed(settings_.speed);
    if (measures)
        ShowMeasuredSpeed(loops);
    else if (!loops)
        NotAWholeNumber(settings_.speed.toStdString());
}

// The stored speed is read at the next start: a failed calibration leaves it
// as it was, so that the design's text still calibrates then, and says so
// beside it.
void TForm1::ShowMeasuredSpeed(std::optional<int32_t> measured) {
    ShowCalibrationFailure(!measured);
    if (measured) Report(&InstrumentSettings::speed, QString::number(*measured));
}

void TForm1::ShowCalibrationFailure(bool failed) {
    Speed->setPalette(QPalette());
    Speed->setToolTip({});
    if (!failed) return;
    const QString text = CalibrationFailureText(instrument_.LoopsPerUs());
    QPalette warning = Speed->palette();
    warning.setColor(QPalette::WindowText, Qt::red);
    Speed->setPalette(warning);
    Speed->setToolTip(text);
    PrintMessage(text);
}

void TForm1::SaveSettings() {
    handlerErrors_.ReportErrors([this] { FormStorage1.SaveSettings(false); });
}

void TForm1::EndSession() {
    // Playback ends before the save here too, but the window stays open and the instrument is not
    // closed.
    instrument_.EndPlaying();
    SaveSettings();
}
