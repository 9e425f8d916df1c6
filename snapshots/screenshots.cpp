// Writes pictures of the main window into the folder named on the command
// line: at start, with a sequence loaded, while playing in the window's loop,
// and reading a port back; and of the device view: at start, while playing,
// in seven-port mode and with a busy printer; and the two side by side while
// the chaser of examples/ plays. The window runs on a simulated
// device with a settings file of its own, so the user's settings stay
// untouched, and speaks the locale's language, as the program does.
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdio>

#include "WindowDriver.h"
#include "app/DeviceForm.h"
#include "app/controls/FileNameEdit.h"
#include "app/controls/StatusBar.h"
#include "texts/WindowLanguage.h"

namespace {

constexpr int kSequenceLength = 20;
constexpr int kPlayingMs = 3000;
// Slow enough for the eye to follow the lit lamp, and for the chart to show
// each byte as a step of its own.
constexpr int kChaserStepUs = 100'000;
constexpr int kWindowGap = 16;

class Shooter {
public:
    Shooter(const ShownWindow& window, const QDir& folder) : window_(window), folder_(folder) {}

    bool Save(const char* name) const { return Save(window_.Form(), name); }
    bool Save(QWidget& window, const char* name) const {
        return Save(WindowDriver::Picture(window), name);
    }
    // The main window with `other` at its right, their tops level, on the
    // windows' own background.
    bool SaveBeside(QWidget& other, const char* name) const {
        const QPixmap left = WindowDriver::Picture(window_.Form());
        const QPixmap right = WindowDriver::Picture(other);
        const QSizeF leftSize = left.deviceIndependentSize();
        const QSizeF rightSize = right.deviceIndependentSize();
        QPixmap both((QSizeF(leftSize.width() + kWindowGap + rightSize.width(),
                             std::max(leftSize.height(), rightSize.height())) *
                      left.devicePixelRatio())
                         .toSize());
        both.setDevicePixelRatio(left.devicePixelRatio());
        both.fill(window_.Form().palette().color(QPalette::Window));
        QPainter painter(&both);
        painter.drawPixmap(QPointF(0, 0), left);
        painter.drawPixmap(QPointF(leftSize.width() + kWindowGap, 0), right);
        painter.end();
        return Save(both, name);
    }
    bool Save(const QPixmap& picture, const char* name) const {
        const QString path = folder_.filePath(QString::fromUtf8(name) + QStringLiteral(".png"));
        const bool saved = picture.save(path);
        std::fprintf(stderr, "%s %s\n", saved ? "wrote" : "could not write", qPrintable(path));
        return saved;
    }

    // Opened as a user does, by a click on the panel that says the device is
    // simulated.
    TDeviceForm* OpenDeviceView() const {
        const QList<QLabel*> panels = window_.Child<TStatusBar>("StatusBar1")
                                          ->findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
        QTest::mouseClick(panels.back(), Qt::LeftButton);
        auto* view = window_.Child<TDeviceForm>("DeviceForm");
        if (!QTest::qWaitForWindowExposed(view)) qFatal("the device view does not show");
        return view;
    }
    template <class Control>
    static Control* InView(TDeviceForm& view, const char* name) {
        return WindowDriver::Child<Control>(view, QString::fromUtf8(name));
    }

private:
    const ShownWindow& window_;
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

// The shipped chaser, under the name that the README's first play types.
QString CopyChaser() {
    const QString path = QStringLiteral("examples/chaser.bin");
    if (!QDir().mkpath(QStringLiteral("examples")) ||
        !QFile::copy(QStringLiteral(VELMARA_EXAMPLES "/chaser.bin"), path))
        qFatal("cannot copy the chaser to %s", qPrintable(path));
    return path;
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const WindowLanguage language(QLocale::system());
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const QDir folder(QDir(QString::fromLocal8Bit(argv[1])).absolutePath());
    QTemporaryDir temp;
    if (!folder.mkpath(QStringLiteral(".")) || !temp.isValid() || !QDir::setCurrent(temp.path()))
        return 1;
    const ShownWindow window;
    TForm1& form = window.Form();
    if (!QTest::qWaitForWindowExposed(&form)) return 1;
    const Shooter shooter(window, folder);
    bool saved = shooter.Save("start");
    TDeviceForm& view = *shooter.OpenDeviceView();
    saved &= shooter.Save(view, "device-start");

    // The README's first play, on the window as it starts: the chaser, a
    // cycle of its 8 bytes, beside the device view that shows it; then the
    // design's cycle and delay again.
    window.Child<TFilenameEdit>("FileName")->setText(CopyChaser());
    window.Click("LoadBtn");
    auto* cycle = window.Child<QSpinBox>("NBytes");
    auto* step = window.Child<QSpinBox>("Step");
    const int designCycle = cycle->value();
    const int designStep = step->value();
    cycle->setValue(8);
    step->setValue(kChaserStepUs);
    QTimer::singleShot(kPlayingMs, &form, [&] {
        saved &= shooter.SaveBeside(view, "first-play");
        window.Click("StopBtn");
    });
    window.Click("ForwardBtn");
    cycle->setValue(designCycle);
    step->setValue(designStep);

    window.Child<TFilenameEdit>("FileName")->setText(WriteSequence());
    window.Click("LoadBtn");
    saved &= shooter.Save("loaded");

    // The play loop runs inside the click; the pictures are taken from
    // inside it, once the traffic meter and the chart have a few samples, and
    // Stop ends it.
    window.Child<QSpinBox>("NBytes")->setValue(4);
    QTimer::singleShot(kPlayingMs, &form, [&] {
        saved &= shooter.Save("playing");
        saved &= shooter.Save(view, "device-playing");
        window.Click("StopBtn");
    });
    window.Click("ForwardBtn");

    window.Child<QLineEdit>("Port")->setText(QStringLiteral("300"));
    window.SelectPortMode(2);
    Shooter::InView<QSpinBox>(view, "Input2")->setValue(0xA5);
    window.Click("CheckBox12");
    saved &= shooter.Save("read");

    // Ports 0, 2 and 5 as outputs, then a few bytes written to them.
    window.SelectPortMode(0);
    for (const char* box : {"CheckBox10", "CheckBox12", "CheckBox15"}) window.Click(box);
    window.SelectPortMode(1);
    for (int step = 0; step < 3; ++step) window.Click("NextBtn");
    QTest::qWait(TDeviceForm::kRefreshMs * 3);
    saved &= shooter.Save(view, "device-sevenport");

    // A busy printer: the bytes stepped to are held back.
    window.Child<QLineEdit>("Port")->setText(QStringLiteral("378"));
    window.Child<QCheckBox>("Busy")->setChecked(true);
    Shooter::InView<QCheckBox>(view, "StatusBUSY")->setChecked(true);
    for (int step = 0; step < 3; ++step) window.Click("NextBtn");
    QTest::qWait(TDeviceForm::kRefreshMs * 3);
    saved &= shooter.Save(view, "device-busy");

    form.close();
    return saved ? 0 : 1;
}
