#pragma once

#include <QString>
#include <QTimer>
#include <QWidget>
#include <array>
#include <atomic>
#include <memory>
#include <optional>
#include <vector>

#include "app/FindControl.h"
#include "app/HandlerErrors.h"
#include "app/WindowControl.h"
#include "app/settings/FormStorage.h"
#include "playback/Instrument.h"
#include "port/PortIo.h"
#include "record/RecordStatus.h"
#include "settings/GridFormSettings.h"
#include "util/PostedCalls.h"

class ControlServer;
class Messages;
class QAbstractButton;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPainter;
class QPoint;
class QPushButton;
class QSpinBox;
class TDeviceForm;
class TFilenameEdit;
class TGridForm;
class TListBox;
class TPaintBox;
class TRadioGroup;
class TStatusBar;

// What the window is given of the program around it.
struct FormContext {
    QString settingsFile;
    // What the calibration measures against.
    CalibrationClocks clocks;
    // How the playback workers ask to run.
    SchedulingCalls scheduling;
    Messages& messages;
};

// The main window. It owns its controls and the instrument they drive, and
// wires each control to a short handler that hands the work to the
// instrument or to the subsystem owning it; the play loops on the UI thread
// are its own, as only it knows when events are handled.
class TForm1 : public QWidget {
    Q_OBJECT

public:
    TForm1(PortIo& port, const FormContext& context, QWidget* parent = nullptr);
    ~TForm1() override;

    // None while the text of Port names no I/O base.
    std::optional<uint16_t> PortAddr() const { return instrument_.IoAddress(); }
    int32_t LoopsPerUs() const { return instrument_.LoopsPerUs(); }
    uint32_t SentCount() const { return instrument_.SentCount(); }
    const ByteSequence& Sequence() const { return instrument_.Bytes(); }
    PlaybackCursor Cursor() const { return instrument_.Cursor(); }
    bool IsPlaying() const { return instrument_.IsPlaying(); }
    bool IsPaused() const { return instrument_.IsPaused(); }
    // The instrument's settings as the window holds them; the controls show
    // them.
    const InstrumentSettings& Settings() const { return settings_; }
    // What the port got, as the device view watches it.
    const PortTap& Tap() const { return instrument_.Tap(); }
    // What a script reads and drives besides the controls.
    Instrument& Driven() { return instrument_; }
    // A script's way to the window: what it asks is done as the controls do.
    ControlActions& Control() { return control_; }

    // Ends every worker, the ones asked to stop earlier included; the
    // program's end waits here before anything is torn down.
    void WaitForWorkers();

    // The save of the close request, a failure reported. The session
    // manager's request to save runs it as well.
    void SaveSettings();
    // The system ends the program (log-off, shutdown, a termination signal):
    // playback stops and the settings are saved as on the close request, but
    // FormClose does not run. The caller then ends the event loop.
    void EndSession();
    // A delay of the play loop on this thread ends early once `request` is
    // set: the request to end cannot be seen until the delay is over, and a
    // Step may last ten seconds.
    void CutDelaysShortOn(const std::atomic<bool>& request);
    // The record stopped last, saved to `name` as the byte file is saved.
    void SaveRecord(const QString& name);
    const std::optional<PortRecord>& Record() const { return record_; }
    // Start recording's work, with the dump's coarsest step.
    void StartRecord(int64_t stepAtMost);
    // The file the program was started with: once the window is shown, its
    // name goes into FileName and Load is clicked, as the user would.
    void LoadOnceShown(const QString& name);

public slots:
    void FormCreate();
    void FormClose();
    void QuitBtnClick();
    void PortChange();
    void CalibrateBtnClick();

    void AddBtnClick();
    void DelBtnClick();
    void ClearBtnClick();
    void ListBox1Click();
    void CheckBox1Click();

    void PrevBtnClick();
    void NextBtnClick();
    void StopBtnClick();
    void PauseBtnClick();
    void PrevCycleClick();
    void NextCycleClick();

    void BackwardBtnClick();
    void ForwardBtnClick();
    void ThreadBoxClick();

    void LoadBtnClick();
    void SaveBtnClick();
    void ImportClick();

    void CheckBox9Click(QCheckBox* Sender);
    void PortModeClick();

    void TimerBoxClick();
    void Timer1Timer();
    void TrafficBoxPaint(QPainter& painter);

    void StatusBar1Click();

    void UndoClick();
    void RedoClick();
    void GridClick();

    void RecordStartClick();
    void RecordStopClick();
    void RecordSaveClick();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    template <class Control>
    Control* Find(const QString& name) const {
        return FindControl<Control>(*this, name);
    }
    // Every handler runs through here, so an error escaping it ends only
    // that handler and is shown to the user.
    template <class Sender, class Signal>
    void On(Sender* sender, Signal signal, void (TForm1::*handler)()) {
        connect(sender, signal, this,
                [this, handler] { handlerErrors_.RunHandler([&] { (this->*handler)(); }); });
    }
    template <class Sender, class Signal>
    void On(Sender* sender, Signal signal, void (TForm1::*handler)(Sender*)) {
        connect(sender, signal, this, [this, handler, sender] {
            handlerErrors_.RunHandler([&] { (this->*handler)(sender); });
        });
    }
    // Sets a box as the program; an error of the handler that this runs
    // ends the caller too.
    void SetChecked(QAbstractButton* box, bool checked);
    void WireControls();
    // Each control that shows a setting reports the user's change of it.
    void WireSettings();
    void Reports(QCheckBox* box, bool InstrumentSettings::*field);
    void Reports(QSpinBox* spin, int32_t InstrumentSettings::*field);
    // A change of one setting; none when it already is so.
    template <class Value>
    void Report(Value InstrumentSettings::*field, Value value) {
        if (settings_.*field == value) return;
        InstrumentSettings next = settings_;
        next.*field = std::move(value);
        TakeSettings(std::move(next));
    }
    // The value as it now is: the instrument takes it and the controls show
    // it.
    void TakeSettings(InstrumentSettings next);
    void ShowSettings();
    // The route the window shows and the record's actions follow the
    // instrument's port.
    void FollowPort();
    // At the start: the stored speed taken as the command line takes it.
    void TakeStoredSpeed();
    // A measurement shown and stored; a failed one said beside the speed.
    void ShowMeasuredSpeed(std::optional<int32_t> measured);
    void WireSequence();
    void WirePlayback();
    void WireSevenPort();
    void WireTraffic();
    QString AboutText() const;
    // Scripts drive the window through its socket from its first show on;
    // where none can be opened, the window goes on and its about text says
    // why.
    void ServeScripts();
    // Speed in red, with the reason as its tooltip and on standard error.
    void ShowCalibrationFailure(bool failed);
    // The status bar and the about text say how the current address is
    // reached, or that the Port text is no address.
    void ShowPortRoute();

    void ShowItemBits();
    bool BoxesShowReadBack() const;
    void StoreItemBits();
    uint8_t DataBitsValue() const;
    void ShowDataBits(uint8_t value);
    void ShowPortRow(int mode);
    void StepForward();
    void StepBack();
    void SelectPlayed(StepSelection selection);
    void Delay();
    void ProcessEvents(bool stepped);
    void WireFile();
    // The bytes of the file that `name` names exactly; none, with the reason
    // shown, where no bytes do.
    std::optional<QByteArray> ExactFileName(const QString& name);

    void WireStorage();
    void SampleTraffic();
    void ShowTrafficRates();
    void ShowByteIntervals();
    void DrawTraffic(QPainter& painter);

    void WireDevice();
    void WirePortMenu();
    void ShowPortMenu(const QPoint& position);
    void AddGpioChips(QMenu& menu);
    void ShowDeviceForm();
    bool DeviceViewOpens() const;
    // None while the view has not been opened in this run.
    std::optional<bool> DeviceFormOpen() const;

    void WireGrid();
    void ShowGridForm();
    // The grid's current column is the list's selected item.
    void ShowCurrentColumn();
    // The byte played last, while playing.
    std::optional<int32_t> PlayedColumn() const;
    // None while the grid has not been opened in this run.
    std::optional<GridFormState> GridFormShown() const;

    void WireRecord();
    // Each action is offered only where it does something.
    void ShowRecordActions();
    // The route panel's tooltip: how the port is reached, the record's
    // news, and what a click on the bar does.
    QString StatusToolTip() const;
    void RecordTimerTimer();

    Messages& messages_;
    // Every handler of the window and of its grid's window runs through it.
    HandlerErrors handlerErrors_;
    WindowControl control_;
    // The settings read last say the device view was open.
    bool deviceFormWanted_ = false;
    // The grid's window as the settings read last left it.
    GridFormState gridWanted_;
    bool shownOnce_ = false;
    const std::atomic<bool>* endRequest_ = nullptr;

    // Outlives the instrument's workers, which post to it.
    PostedCalls uiCalls_;
    Instrument instrument_;
    // Stored through the one key table; the controls show it and report
    // the user's changes to it, and only it is read back.
    InstrumentSettings settings_;
    // Goes before the instrument and the controls it drives. None while the
    // window is closed, or when the socket could not be opened, and why.
    std::unique_ptr<ControlServer> server_;
    QString serverProblem_;

    QPushButton* CalibrateBtn;
    QLabel* Speed;
    QSpinBox* Step;
    QCheckBox* Busy;
    QCheckBox* Ack;
    QLineEdit* Port;
    QCheckBox* Port7Mode;
    TListBox* ListBox1;
    std::array<QCheckBox*, 8> DataBits;  // CheckBox1 (bit 7) .. CheckBox8 (bit 0)
    QPushButton* AddBtn;
    QPushButton* DelBtn;
    QPushButton* ClearBtn;
    QSpinBox* NBytes;
    TRadioGroup* PortMode;
    std::array<QCheckBox*, PortSelection::kPorts> PortBoxes;  // CheckBox10 .. CheckBox16
    QCheckBox* ThreadBox;
    QCheckBox* SynchronizeBox;
    TFilenameEdit* FileName;
    QPushButton* LoadBtn;
    QPushButton* SaveBtn;
    QCheckBox* TimerBox;
    TPaintBox* TrafficBox;
    QLabel* CurrTrafficLabel;
    QLabel* MaxTrafficLabel;
    QPushButton* QuitBtn;
    TStatusBar* StatusBar1;
    // Made when first opened.
    TDeviceForm* DeviceForm = nullptr;
    TGridForm* GridForm = nullptr;
    // The transport buttons' keys, which the grid's window takes too.
    QList<QAction*> TransportKeys;
    QAction* UndoAction;
    QAction* RedoAction;
    QMenu* RecordMenu;
    QAction* RecordStartAction;
    QAction* RecordStopAction;
    QAction* RecordSaveAction;
    // The record stopped last, until the next one stops.
    std::optional<PortRecord> record_;
    RecordStatus recordStatus_;
    // Runs while a record does, for the route panel's news of it.
    QTimer RecordTimer;
    QTimer Timer1;
    TFormStorage FormStorage1;
};
