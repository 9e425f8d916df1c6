#pragma once

#include <QAbstractButton>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "app/Messages.h"
#include "app/Unit1.h"
#include "port/SimulatedPortIo.h"
#include "port/Timing.h"

using Kind = PortAccess::Kind;

inline PortAccess In(uint16_t address, uint8_t value) { return {Kind::In, address, value}; }
inline PortAccess Out(uint16_t address, uint8_t value) { return {Kind::Out, address, value}; }
inline PortAccess Init(int printer) { return {Kind::Init, 0, uint8_t(printer)}; }

inline char* toString(const PortAccess& access) {
    const char* kind = access.kind == Kind::In ? "In" : access.kind == Kind::Out ? "Out" : "Init";
    return QTest::toString(QStringLiteral("%1(%2, %3)")
                               .arg(kind, QString::number(access.address, 16),
                                    QString::number(access.value, 16)));
}

// A window on a simulated port, with the message box replaced by a list of
// texts and a tick counter that makes every calibration measure `tickStep` ms.
class FormFixture {
public:
    SimulatedPortIo port;
    QStringList messages;
    uint32_t ticks = 0;
    uint32_t tickStep = 16;
    QTemporaryDir settingsDir;

    FormFixture() {
        setMessageHandler([this](const QString& text) { messages << text; });
        setTickSource([this] { return std::exchange(ticks, ticks + tickStep); });
    }
    ~FormFixture() {
        setMessageHandler({});
        setTickSource({});
    }

    QString SettingsFile() const { return settingsDir.filePath(QStringLiteral("velmara.INI")); }

    std::unique_ptr<TForm1> MakeForm() {
        return std::make_unique<TForm1>(port, SettingsFile());
    }

    template <class Control>
    static Control* Child(TForm1& form, const char* name) {
        auto* control = form.findChild<Control*>(QString::fromUtf8(name));
        if (!control) qFatal("no control %s", name);
        return control;
    }

    static void Click(TForm1& form, const char* name) { Child<QAbstractButton>(form, name)->click(); }
};
