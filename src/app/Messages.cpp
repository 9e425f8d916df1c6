#include "app/Messages.h"

#include <QApplication>
#include <QMessageBox>
#include <QScopeGuard>
#include <cstdio>
#include <utility>

void PrintMessage(const QString& text) {
    std::fprintf(stderr, "%s: %s\n", qPrintable(QApplication::applicationName()), qPrintable(text));
}

Messages::Messages(Sink sink) : sink_(std::move(sink)) {}

void Messages::Show(const QString& text) {
    if (sink_)
        sink_(text);
    else
        ShowBox(text);
}

QStringList Messages::Gather(const std::function<void()>& action) {
    QStringList gathered;
    Sink outer = std::exchange(sink_, [&gathered](const QString& text) { gathered << text; });
    const auto restore = qScopeGuard([&] { sink_ = std::move(outer); });
    action();
    return gathered;
}

void Messages::ShowBox(const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, QApplication::applicationName(), text, QMessageBox::Ok,
                    QApplication::activeWindow());
    openBoxes_.append(&box);
    box.exec();
    openBoxes_.removeLast();
}

void Messages::SendToStandardError() {
    sink_ = PrintMessage;
    for (const QPointer<QMessageBox>& box : openBoxes_) {
        if (!box) continue;
        PrintMessage(box->text());
        box->reject();
    }
}
