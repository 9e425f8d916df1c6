#include "BenchWindow.h"

BenchWindow::BenchWindow()
    : form_(std::make_unique<TForm1>(port_, settingsDir_.filePath(QStringLiteral("velmara.INI")))) {
    form_->show();
}
