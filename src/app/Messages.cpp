#include "app/Messages.h"

#include <QApplication>
#include <QList>
#include <QMessageBox>
#include <QPointer>
#include <cstdio>

namespace {

// Boxes open one inside the other while a handler that waits for one runs
// a nested event loop.
QList<QPointer<QMessageBox>>& OpenBoxes() {
    static QList<QPointer<QMessageBox>> boxes;
    return boxes;
}

void ShowMessageBox(const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, QApplication::applicationName(), text, QMessageBox::Ok,
                    QApplication::activeWindow());
    OpenBoxes().append(&box);
    box.exec();
    OpenBoxes().removeLast();
}

void PrintMessage(const QString& text) {
    std::fprintf(stderr, "%s: %s\n", qPrintable(QApplication::applicationName()), qPrintable(text));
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

void SendMessagesToStandardError() {
    MessageHandler() = PrintMessage;
    for (const QPointer<QMessageBox>& box : OpenBoxes()) {
        if (!box) continue;
        PrintMessage(box->text());
        box->reject();
    }
}
