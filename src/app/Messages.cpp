#include "app/Messages.h"

#include <QApplication>
#include <QMessageBox>

namespace {

void ShowMessageBox(const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, QApplication::applicationName(), text, QMessageBox::Ok,
                    QApplication::activeWindow());
    box.exec();
}

std::function<void(const QString&)>& MessageHandler() {
    static std::function<void(const QString&)> handler = ShowMessageBox;
    return handler;
}

}  // namespace

void ShowMessage(const QString& text) {
    MessageHandler()(text);
}

void setMessageHandler(std::function<void(const QString&)> handler) {
    MessageHandler() = handler ? std::move(handler) : ShowMessageBox;
}
