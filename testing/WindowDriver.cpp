#include "WindowDriver.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QFile>
#include <QRadioButton>
#include <stdexcept>

#include "app/controls/RadioGroup.h"

WindowDriver::WindowDriver(SimulatedPortIo::Log log) : port(log) {}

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
    return std::make_unique<TForm1>(port, SettingsFile());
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
    form_ = driver_.MakeFormKeepingSettings();
    form_->show();
}
