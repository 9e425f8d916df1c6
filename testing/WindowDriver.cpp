#include "WindowDriver.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QFile>
#include <QRadioButton>
#include <cstdio>
#include <stdexcept>

#include "app/controls/RadioGroup.h"

WindowDriver::WindowDriver(SimulatedPortIo::Log log)
    : port(log), shown_([this](const QString& text) { messages << text; }) {
    // A shown window opens its control socket there, beside its settings,
    // and never beside those of the user's own windows.
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(settingsDir.path()));
}

QString WindowDriver::SettingsFile() const {
    return settingsDir.filePath(QStringLiteral("velmara.INI"));
}

void WindowDriver::WriteSettings(const QByteArray& text) const {
    QFile file(SettingsFile());
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
        throw std::runtime_error("cannot write the settings file");
}

std::unique_ptr<TForm1> WindowDriver::MakeForm() {
    QFile::remove(SettingsFile());
    return MakeFormKeepingSettings();
}

std::unique_ptr<TForm1> WindowDriver::MakeFormKeepingSettings() {
    return MakeFormOn(port, SettingsFile());
}

std::unique_ptr<TForm1> WindowDriver::MakeFormOn(PortIo& ports, const QString& settingsFile) {
    return std::make_unique<TForm1>(ports, FormContext{.settingsFile = settingsFile,
                                                       .clocks = calibrationClocks,
                                                       .scheduling = scheduling,
                                                       .messages = shown_});
}

void WindowDriver::Click(const QWidget& window, const QString& name) {
    Child<QAbstractButton>(window, name)->click();
}

void WindowDriver::SelectPortMode(const QWidget& window, int mode) {
    Child<TRadioGroup>(window, QStringLiteral("PortMode"))
        ->findChildren<QRadioButton*>()[mode]
        ->click();
}

QPixmap WindowDriver::Picture(QWidget& widget) {
    QCoreApplication::processEvents();
    return widget.grab();
}

ShownWindow::ShownWindow(const QByteArray& settings) {
    if (!settings.isEmpty()) driver_.WriteSettings(settings);
    driver_.scheduling = SystemSchedulingCalls();
    form_ = driver_.MakeFormKeepingSettings();
    form_->show();
}

ShownWindow::~ShownWindow() {
    form_.reset();
    for (const QString& message : driver_.messages)
        std::fprintf(stderr, "message shown: %s\n", qPrintable(message));
}
