/*
 * Seeds the temporary settings file when bytes are given, then builds and shows the form, which is
 * handed that file's path either way.
 */
#include "BenchWindow.h"

#include <QFile>
#include <stdexcept>

BenchWindow::BenchWindow(const QByteArray& settings) {
    const QString file = settingsDir_.filePath(QStringLiteral("velmara.INI"));
    if (!settings.isEmpty()) {
        QFile written(file);
        if (!written.open(QIODevice::WriteOnly) || written.write(settings) != settings.size())
            throw std::runtime_error("cannot write the settings file");
    }
    form_ = std::make_unique<TForm1>(port_, file);
    form_->show();
}
