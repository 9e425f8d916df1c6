#pragma once

#include <QAbstractButton>
#include <QTemporaryDir>
#include <memory>

#include "app/Unit1.h"
#include "port/SimulatedPortIo.h"

// The program's main window, shown offscreen, on the simulated port, with
// its settings in a folder thrown away afterwards. Driven through its
// controls by name, as a user would.
class BenchWindow {
public:
    BenchWindow();

    TForm1& Form() { return *form_; }

    template <class Control>
    Control* Child(const QString& name) {
        auto* control = form_->findChild<Control*>(name);
        if (!control) qFatal("The window has no control %s", qPrintable(name));
        return control;
    }
    void Click(const QString& name) { Child<QAbstractButton>(name)->click(); }
    // The simulated port logs every access; dropping the log keeps a long
    // run's memory bounded.

private:
    QTemporaryDir settingsDir_;
    // As the program runs it: without a log of every access.
    SimulatedPortIo port_{SimulatedPortIo::Log::Off};
    std::unique_ptr<TForm1> form_;
};
