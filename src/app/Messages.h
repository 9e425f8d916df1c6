#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>

class QMessageBox;

// A message that asks for no answer: standard error, after the program's
// name.
void PrintMessage(const QString& text);

// Every message of the program: a modal box with the text, one OK button and
// no icon, titled with the application's name. One for the process, made
// with the application object.
class Messages {
public:
    using Sink = std::function<void(const QString&)>;

    // `sink`, when given, takes every message in place of the box.
    explicit Messages(Sink sink = {});

    void Show(const QString& text);

    // Runs `action` with the messages it shows kept and returned instead:
    // a script that drives the window must never leave a box behind on the
    // user's screen.
    QStringList Gather(const std::function<void()>& action);

    // The system is ending the program, and no one may be there to close a
    // box: a box that is open closes, and its text and every message from
    // now on go to standard error.
    void SendToStandardError();

private:
    void ShowBox(const QString& text);

    Sink sink_;
    // Boxes open one inside the other while a handler that waits for one
    // runs a nested event loop.
    QList<QPointer<QMessageBox>> openBoxes_;
};
