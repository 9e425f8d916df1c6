// Makes the program it is linked into take a user's edits from outside, one
// line of standard input each: "set NAME VALUE" gives the window's control
// of that object name the value, as a line edit's text or a spin box's
// number, "close" closes the window as its close button does, "list NAME"
// writes the items of the list of that name, one "item TEXT" a line, and
// "answer" writes the text of an open message box as "message TEXT" (each
// line break as \n) and closes it with OK. Each line is answered on standard
// output with "done" once it has run, so that a test knows the window has
// read its settings and made the edit.
#include <unistd.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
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
    if (window && words.value(0) == "list" && words.size() == 2)
        if (auto* list = window->findChild<QAbstractItemView*>(QString::fromUtf8(words[1])))
            for (int row = 0; row < list->model()->rowCount(); ++row)
                std::printf("item %s\n",
                            list->model()->index(row, 0).data().toString().toUtf8().constData());
    if (words.value(0) == "answer")
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible()) {
                std::printf("message %s\n", box->text().replace(u'\n', "\\n").toUtf8().constData());
                box->accept();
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
