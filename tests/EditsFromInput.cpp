// Makes the program it is linked into take a user's edits from outside, one
// line of standard input each: "set NAME VALUE" gives the window's control
// of that object name the value, as a line edit's text or a spin box's
// number, and "close" closes the window as its close button does. Each line
// is answered on standard output with "done" once it has run, so that a test
// knows the window has read its settings and made the edit.
#include <unistd.h>

#include <QApplication>
#include <QLineEdit>
#include <QSocketNotifier>
#include <QSpinBox>
#include <cstdio>

namespace {

QWidget* Window() {
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->objectName() == QLatin1String("Form1")) return window;
    return nullptr;
}

void Run(const QByteArray& line) {
    QWidget* window = Window();
    const QList<QByteArray> words = line.split(' ');
    if (window && words.value(0) == "close") window->close();
    if (window && words.value(0) == "set" && words.size() == 3) {
        const QString name = QString::fromUtf8(words[1]);
        const QString value = QString::fromUtf8(words[2]);
        if (auto* edit = window->findChild<QLineEdit*>(name)) edit->setText(value);
        if (auto* spin = window->findChild<QSpinBox*>(name)) spin->setValue(value.toInt());
    }
    std::printf("done\n");
    std::fflush(stdout);
}

void TakeEditsFromInput() {
    auto* input = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, qApp);
    QObject::connect(input, &QSocketNotifier::activated, input, [input] {
        static QByteArray pending;
        char buffer[256];
        const ssize_t got = read(STDIN_FILENO, buffer, sizeof buffer);
        if (got <= 0) {
            input->setEnabled(false);
            return;
        }
        pending.append(buffer, got);
        for (qsizetype end; (end = pending.indexOf('\n')) >= 0; pending.remove(0, end + 1))
            Run(pending.first(end));
    });
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(TakeEditsFromInput)
