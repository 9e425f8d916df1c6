#pragma once

#include <QAbstractButton>
#include <QByteArray>
#include <QTemporaryDir>
#include <memory>

#include "app/FindControl.h"
#include "app/Unit1.h"
#include "port/SimulatedPortIo.h"

// The program's main window, shown offscreen, on the simulated port, with
// its settings in a folder thrown away afterwards, made of `settings` when
// they are given. Driven through its controls by name, as a user would.
class BenchWindow {
public:
    explicit BenchWindow(const QByteArray& settings = {});

    TForm1& Form() { return *form_; }

    template <class Control>
    Control* Child(const QString& name) {
        return FindControl<Control>(*form_, name);
    }
    void Click(const QString& name) { Child<QAbstractButton>(name)->click(); }

private:
    QTemporaryDir settingsDir_;
    // As the program runs it: without a log of every access.
    SimulatedPortIo port_{SimulatedPortIo::Log::Off};
    std::unique_ptr<TForm1> form_;
};
