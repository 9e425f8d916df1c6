#pragma once

#include <QByteArray>
#include <QPixmap>
#include <QString>
#include <QTemporaryDir>
#include <QWidget>
#include <memory>

#include "PlayedScheduling.h"
#include "app/FindControl.h"
#include "app/Messages.h"
#include "app/Unit1.h"
#include "port/Calibration.h"
#include "port/SimulatedPortIo.h"

// Main windows of the program on the simulated port, with their settings in
// a folder of their own that is thrown away afterwards, driven through their
// controls by name as a user would. Their messages are kept in a list, for
// no one is there to close a box. Their control sockets go into the same
// folder.
class WindowDriver {
public:
    explicit WindowDriver(SimulatedPortIo::Log log = SimulatedPortIo::Log::Kept);

    SimulatedPortIo port;
    QTemporaryDir settingsDir;
    // Every message the windows showed, in order.
    QStringList messages;
    // What the windows' calibrations read; set before a window is made.
    CalibrationClocks calibrationClocks = SystemCalibrationClocks();
    // What the windows' workers ask the system for, and its answers: played
    // unless a window is to run as the program does.
    PlayedScheduling playedScheduling;
    SchedulingCalls scheduling = playedScheduling.Calls();

    QString SettingsFile() const;
    // Throws when the file cannot be written.
    void WriteSettings(const QByteArray& text) const;
    // A first start: whatever an earlier window saved is gone.
    std::unique_ptr<TForm1> MakeForm();
    // A later start, on the settings file as it stands.
    std::unique_ptr<TForm1> MakeFormKeepingSettings();
    // A window on other ports or another settings file.
    std::unique_ptr<TForm1> MakeFormOn(PortIo& ports, const QString& settingsFile);

    template <class Control>
    static Control* Child(const QWidget& window, const QString& name) {
        return FindControl<Control>(window, name);
    }
    static void Click(const QWidget& window, const QString& name);
    // Item `mode` of the seven-port mode group: 0 setup, 1 write, 2 read.
    static void SelectPortMode(const QWidget& window, int mode);
    // The widget as a user sees it: what the last change set going to follow
    // once the event loop runs, such as a list's scroll bar appearing when
    // its rows outgrow it, has happened first.
    static QPixmap Picture(QWidget& widget);

private:
    Messages shown_;
};

// One window, shown offscreen, as the program runs it: without a log of every
// port access, its workers running as the system lets them, and on `settings` when they are given.
// A message it showed is written to standard error when it goes, as a figure measured with it is
// not to be trusted.
class ShownWindow {
public:
    explicit ShownWindow(const QByteArray& settings = {});
    ~ShownWindow();

    TForm1& Form() const { return *form_; }

    template <class Control>
    Control* Child(const QString& name) const {
        return WindowDriver::Child<Control>(*form_, name);
    }
    void Click(const QString& name) const { WindowDriver::Click(*form_, name); }
    void SelectPortMode(int mode) const { WindowDriver::SelectPortMode(*form_, mode); }

private:
    WindowDriver driver_{SimulatedPortIo::Log::Off};
    std::unique_ptr<TForm1> form_;
};
