// Writes pictures of the main window into the folder named on the command
// line: at start, with a sequence loaded, while playing in the window's loop,
// and reading a port back. The window runs on a simulated device with a
// settings file of its own, so the user's settings stay untouched.
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cstdio>

#include "app/FileNameEdit.h"
#include "app/FindControl.h"
#include "app/Messages.h"
#include "app/RadioGroup.h"
#include "app/Unit1.h"
#include "port/SimulatedPortIo.h"

namespace {

constexpr int kSequenceLength = 20;
constexpr int kPlayingMs = 3000;

class Shooter {
public:
    Shooter(TForm1& form, const QDir& folder) : form_(form), folder_(folder) {}

    bool Save(const char* name) const {
        const QString path = folder_.filePath(QString::fromUtf8(name) + QStringLiteral(".png"));
        const bool saved = form_.grab().save(path);
        std::fprintf(stderr, "%s %s\n", saved ? "wrote" : "could not write", qPrintable(path));
        return saved;
    }

    template <class Control>
    Control* Child(const char* name) const {
        return FindControl<Control>(form_, QString::fromUtf8(name));
    }
    void Click(const char* name) const { Child<QAbstractButton>(name)->click(); }

private:
    TForm1& form_;
    QDir folder_;
};

// Written in the current folder, so that the file-name field shows a short
// name.
QString WriteSequence() {
    QByteArray bytes;
    for (int i = 0; i < kSequenceLength; ++i) bytes.append(char(1 << (i % 8) | (i & 0x30)));
    const QString path = QStringLiteral("sequence.bin");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const QDir folder(QDir(QString::fromLocal8Bit(argv[1])).absolutePath());
    QTemporaryDir temp;
    if (!folder.mkpath(QStringLiteral(".")) || !temp.isValid() || !QDir::setCurrent(temp.path()))
        return 1;
    setMessageHandler(
        [](const QString& text) { std::fprintf(stderr, "message: %s\n", qPrintable(text)); });

    SimulatedPortIo port;
    TForm1 form(port, temp.filePath(QStringLiteral("velmara.INI")));
    form.show();
    if (!QTest::qWaitForWindowExposed(&form)) return 1;
    const Shooter shooter(form, folder);
    bool saved = shooter.Save("start");

    shooter.Child<TFilenameEdit>("FileName")->setText(WriteSequence());
    shooter.Click("LoadBtn");
    saved &= shooter.Save("loaded");

    // The play loop runs inside the click; the picture is taken from inside
    // it, once the traffic meter has a few samples, and Stop ends it.
    shooter.Child<QSpinBox>("NBytes")->setValue(4);
    QTimer::singleShot(kPlayingMs, &form, [&] {
        saved &= shooter.Save("playing");
        shooter.Click("StopBtn");
    });
    shooter.Click("ForwardBtn");

    shooter.Child<QLineEdit>("Port")->setText(QStringLiteral("300"));
    shooter.Child<TRadioGroup>("PortMode")->findChildren<QRadioButton*>()[2]->click();
    port.setInput(0x302, 0xA5);
    shooter.Click("CheckBox12");
    saved &= shooter.Save("read");

    form.close();
    return saved ? 0 : 1;
}
