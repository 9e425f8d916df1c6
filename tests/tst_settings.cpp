/*
 * Checks what the window takes from its settings file and, byte for byte, what it puts back. A
 * test usually writes a file, creates a window, which reads it, shows the window, which reads it
 * again, then closes it, which saves, and compares the result. The expected text is put together
 * from DesignPlacement, a Visible line and DesignProperties, in the order in which the window
 * first writes them. The simulated port, the clock and the collected messages are shared by the
 * tests, so init puts them back and removes the file before each one.
 */
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QSpinBox>
#include <QSysInfo>
#include <QTimer>
#include <algorithm>

#include "FormFixture.h"
#include "app/controls/FileNameEdit.h"

// The settings file as the window reads and writes it.
class TestSettings : public QObject, FormFixture {
    Q_OBJECT

    void WriteBytes(const QByteArray& bytes) {
        // Truncation matters: a longer file from an earlier step would otherwise leave its tail
        // behind the new bytes.
        QFile file(SettingsFile());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }
    void WriteSettings(const QString& text) { WriteBytes(text.toUtf8()); }
    // A file that cannot be opened gives the same empty array as an empty file, so a test that
    // must tell them apart asks QFile::exists.
    QByteArray SettingsBytes() {
        QFile file(SettingsFile());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QString SettingsText() { return QString::fromUtf8(SettingsBytes()); }
    // The suffix of the placement keys that belong to one screen size, such as "(1024x768)" in
    // "NormPos(1024x768)".
    static QString ScreenSize() {
        const QSize size = QGuiApplication::primaryScreen()->size();
        return QStringLiteral("(%1x%2)").arg(size.width()).arg(size.height());
    }
    // "left,top,right,bottom" of the window's frame at `position`; the size
    // of the frame is the platform's.
    static QString NormPos(QSize size, QPoint position = {207, 100}) {
        // Right and bottom are position plus size, not the last pixel inside: a frame of 314 by
        // 486 at the default position gives "207,100,521,586".
        return QStringLiteral("%1,%2,%3,%4")
            .arg(position.x())
            .arg(position.y())
            .arg(position.x() + size.width())
            .arg(position.y() + size.height());
    }
    // The placement keys of a window at its design position, in the order
    // they are first written.
    static QString DesignPlacement(QSize frame, const char* showCmd = "1") {
        // The order is part of the expectation, because whole files are compared: for each
        // placement the key with the screen size comes before the plain one, and both hold the
        // same numbers.
        const QString norm = NormPos(frame);
        return QStringLiteral("Flags=0\nShowCmd=%1\nPixelsPerInch=96\n").arg(showCmd) +
               QStringLiteral("MinMaxPos%1=-1,-1,-1,-1\nMinMaxPos=-1,-1,-1,-1\n")
                   .arg(ScreenSize()) +
               QStringLiteral("NormPos%1=%2\nNormPos=%2\n").arg(ScreenSize(), norm);
    }
    // The values of a window nobody has changed. Only the speed is a parameter, since it depends
    // on the simulated clock: 625 with the tick step that init sets.
    static QString DesignProperties(const char* speed) {
        return QStringLiteral(
                   "Ack_Checked=False\nBusy_Checked=False\nSpeed_Caption=%1\nStep_Value=1000\n"
                   "TimerBox_Checked=True\nNBytes_Value=1\nPort_Text=378\n")
            .arg(QLatin1String(speed));
    }
    static QSize Frame(const TForm1& form) { return form.frameGeometry().size(); }
    // The section as a first start saves it.
    QByteArray OwnSection(const char* header = "[TForm1]", const char* port = "378") const {
        // Visible=0 is what a close writes. The section uses frame_, so it is complete only after
        // initTestCase has measured the frame; the data functions that call it run later than
        // that.
        return (QString::fromUtf8(header) + u'\n' + DesignPlacement(frame_) + "Visible=0\n" +
                QString(DesignProperties("625"))
                    .replace("Port_Text=378", "Port_Text=" + QString::fromUtf8(port)))
            .toUtf8();
    }
    // Encodes the text as UTF-16 behind a byte-order mark, two bytes for each code unit. The
    // letter A, 0x0041, becomes 41 00 in little-endian order and 00 41 in big-endian order.
    static QByteArray Utf16(const QByteArray& utf8, QSysInfo::Endian order) {
        const QString text = QChar(QChar::ByteOrderMark) + QString::fromUtf8(utf8);
        QByteArray bytes(text.size() * 2, Qt::Uninitialized);
        for (qsizetype i = 0; i < text.size(); ++i) {
            const char16_t unit = text[i].unicode();
            const bool big = order == QSysInfo::BigEndian;
            // The high byte goes first for big-endian and second for little-endian; the next line
            // fills the other place.
            bytes[2 * i + (big ? 0 : 1)] = char(unit >> 8);
            bytes[2 * i + (big ? 1 : 0)] = char(unit & 0xFF);
        }
        return bytes;
    }
    static QTimer* Timer(TForm1& form) { return Child<QTimer>(form, "Timer1"); }

    QSize frame_;  // the window's frame on this platform

private slots:
    // The frame is measured on a window that has been shown, because the platform's borders are
    // not part of frameGeometry before that. The data functions need the number before they have a
    // window of their own.
    void initTestCase() {
        auto form = MakeForm();
        form->show();
        frame_ = Frame(*form);
    }
    void init() {
        messages.clear();
        // The calibration comes out as 10000 divided by this step: 16 gives the 625 expected in
        // most tests, and 20 gives the 500 in storedSpeed.
        tickStep = 16;
        // A test sees by this counter whether the calibration ran: it stays 0 when no calibration
        // takes place.
        tickUs = 0;
        port.setRefused(false);
        port.takeLog();
        // unwritableFileIsReportedTwice may leave the file read-only, so the owner's rights come
        // back before it is removed.
        QFile::setPermissions(SettingsFile(), QFile::ReadOwner | QFile::WriteOwner);
        QFile::remove(SettingsFile());
    }

    void firstStartUsesTheDesignAndSavesOnClose() {
        auto form = MakeForm();
        QCOMPARE(form->pos(), QPoint(207, 100));
        // Creating the window must not write anything; the file first appears at the close.
        QVERIFY(!QFile::exists(SettingsFile()));
        form->show();
        QVERIFY(form->close());
        const QString expected =
            "[TForm1]\n" + DesignPlacement(Frame(*form)) + "Visible=0\n" + DesignProperties("625");
        QCOMPARE(SettingsText(), expected);
        form.reset();
        QCOMPARE(SettingsText(), expected);  // saved once: destruction adds nothing
        QVERIFY(messages.isEmpty());
    }

    // A window that was never closed is saved by its destructor, and then as Visible=1, where a
    // close writes Visible=0. The frame is measured before the window goes, and without showing
    // it, as that is the state being saved.
    void destructionSavesWhatTheCloseDidNot() {
        auto form = MakeForm();
        const QString placement = DesignPlacement(Frame(*form));
        form.reset();
        QCOMPARE(SettingsText(),
                 "[TForm1]\n" + placement + "Visible=1\n" + DesignProperties("625"));
    }

    void valuesComeBackAtTheNextStart() {
        auto form = MakeForm();
        form->show();
        Child<QCheckBox>(*form, "Ack")->click();
        Child<QSpinBox>(*form, "NBytes")->setValue(5);
        Child<QLineEdit>(*form, "Port")->setText("3BC");
        QVERIFY(form->close());
        // The new window is created before the assignment destroys the old one. That is harmless
        // here because the close has saved already, and a destructor after a successful close
        // writes nothing more.
        form = MakeFormKeepingSettings();
        QVERIFY(Child<QCheckBox>(*form, "Ack")->isChecked());
        QVERIFY(!Child<QCheckBox>(*form, "Busy")->isChecked());
        QCOMPARE(Child<QSpinBox>(*form, "NBytes")->value(), 5);
        QCOMPARE(Child<QLineEdit>(*form, "Port")->text(), QStringLiteral("3BC"));
        QCOMPARE(form->PortAddr(), 0x3BC);
        // The last access goes to the stored base plus 2, 0x3BC + 2 = 0x3BE, so the stored address
        // was in use before the start's output and not just shown in the edit.
        QCOMPARE(port.takeLog().back(), Out(0x3BE, 0x0B));  // byte 0 went to the stored port
    }

    // Each value is read twice: when the window is created and when it is
    // first shown. The control is changed in between, so that a value that
    // must leave it alone is told apart from one that sets the design value.
    void storedValueShownAfterReading_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QVariant>("created");
        QTest::addColumn<QVariant>("changed");
        QTest::addColumn<QVariant>("shown");
        auto row = [](const char* name, const char* entry, const char* control, QVariant created,
                      QVariant changed, QVariant shown) {
            // The variants' types choose the property that is compared: bool for a check box, int
            // for a spin box, text for the port edit.
            QTest::newRow(name) << entry << control << created << changed << shown;
        };
        row("check box, lower case", "TimerBox_Checked=false", "TimerBox", false, true, false);
        row("check box, mixed case", "Ack_Checked=tRuE", "Ack", true, false, true);
        // Only true and false, in any mix of cases, are taken. The text 1 is neither, so the box
        // keeps the design's off when created and the test's on when shown.
        row("check box, other text", "Busy_Checked=1", "Busy", false, true, true);
        row("cycle", "NBytes_Value=5", "NBytes", 5, 7, 5);
        // The cycle does not skip an unreadable number as the delay does: letters or a decimal set
        // it to 1 on both readings, so the 5 set in between is lost.
        row("cycle, letters", "NBytes_Value=abc", "NBytes", 1, 5, 1);
        // A number beyond the range goes to its nearest end: 250 becomes 99 here, and a delay of
        // -3 becomes 1.
        row("cycle, too large", "NBytes_Value=250", "NBytes", 99, 5, 99);
        row("cycle, decimal", "NBytes_Value=7.5", "NBytes", 1, 5, 1);
        row("delay, decimal", "Step_Value=12.7", "Step", 13, 500, 13);
        // The delay is read as a decimal and rounded, a half going to the even neighbour: 12.5
        // gives 12, while 12.7 gives 13.
        row("delay, half to even", "Step_Value=12.5", "Step", 12, 500, 12);
        // An unreadable delay leaves the control alone, so the design's 1000 stands at creation
        // and the test's 500 stays after the show.
        row("delay, letters", "Step_Value=x", "Step", 1000, 500, 500);
        row("delay, below range", "Step_Value=-3", "Step", 1, 500, 1);
        row("delay, above range", "Step_Value=1e9", "Step", 10000000, 500, 10000000);
        // Blanks around a bare value are dropped; quotes keep the blanks inside them, and the
        // quotes themselves are not part of the value.
        row("port, blanks", "Port_Text=   3bc  ", "Port", "3bc", "300", "3bc");
        row("port, quoted", "Port_Text=\" 2F8 \"", "Port", " 2F8 ", "300", " 2F8 ");
        // An empty value is a value: it empties the edit rather than leaving the design's text.
        row("port, empty", "Port_Text=", "Port", "", "300", "");
    }
    void storedValueShownAfterReading() {
        QFETCH(QString, entry);
        QFETCH(QString, control);
        QFETCH(QVariant, created);
        QFETCH(QVariant, changed);
        QFETCH(QVariant, shown);
        WriteSettings("[TForm1]\n" + entry + "\n");
        auto form = MakeFormKeepingSettings();
        QWidget* widget = Child<QWidget>(*form, control.toUtf8());
        const char* property = created.typeId() == QMetaType::Bool  ? "checked"
                               : created.typeId() == QMetaType::Int ? "value"
                                                                    : "text";
        QCOMPARE(widget->property(property), created);
        // The control now differs from both the design and the file, so the reading at show time
        // cannot pass by doing nothing where it should set the value.
        widget->setProperty(property, changed);
        form->show();
        QCOMPARE(widget->property(property), shown);
        QVERIFY(messages.isEmpty());
    }

    void timerBoxReadAsFalseSwitchesTheMeterOff() {
        WriteSettings("[TForm1]\nTimerBox_Checked=false\n");
        auto form = MakeFormKeepingSettings();
        QVERIFY(!Timer(*form)->isActive());
        form->show();
        QVERIFY(!Timer(*form)->isActive());
    }

    // Setting the box on the second reading runs its handler as a click
    // would: the meter starts again.
    void timerBoxChangedBackOnShowRunsItsHandler() {
        WriteSettings("[TForm1]\nTimerBox_Checked=True\n");
        auto form = MakeFormKeepingSettings();
        // Switching the box off stops the meter through the same handler, so a running timer after
        // the show can only come from the second reading.
        Child<QCheckBox>(*form, "TimerBox")->setChecked(false);
        QVERIFY(!Timer(*form)->isActive());
        form->show();
        QVERIFY(Timer(*form)->isActive());
    }

    void portTextChangedOnShowRunsPortChange() {
        WriteSettings("[TForm1]\nPort_Text=278\n");
        auto form = MakeFormKeepingSettings();
        QCOMPARE(form->PortAddr(), 0x278);
        Child<QLineEdit>(*form, "Port")->setText("300");
        QCOMPARE(form->PortAddr(), 0x300);
        form->show();
        QCOMPARE(form->PortAddr(), 0x278);
    }

    // The stored text decides whether the program calibrates: only the exact design text 1000
    // does. The values 01000 and $3E8 are the same number, yet count as measured earlier and are
    // used as they stand.
    void storedSpeed_data() {
        QTest::addColumn<QString>("speed");
        QTest::addColumn<bool>("calibrates");
        QTest::addColumn<int>("loopsPerUs");
        QTest::addColumn<QString>("shownAtStart");
        QTest::newRow("design text") << "1000" << true << 500 << "500";
        QTest::newRow("measured earlier") << "625" << false << 625 << "625";
        QTest::newRow("leading zero") << "01000" << false << 1000 << "01000";
        QTest::newRow("hexadecimal") << "$3E8" << false << 1000 << "$3E8";
    }
    void storedSpeed() {
        QFETCH(QString, speed);
        QFETCH(bool, calibrates);
        QFETCH(int, loopsPerUs);
        QFETCH(QString, shownAtStart);
        // This step makes a calibration give 500, which differs from the stored speeds, so a
        // measured value cannot be mistaken for a read one.
        tickStep = 20;
        WriteSettings("[TForm1]\nSpeed_Caption=" + speed + "\n");
        auto form = MakeFormKeepingSettings();
        QCOMPARE(tickUs != 0, calibrates);
        QCOMPARE(form->LoopsPerUs(), loopsPerUs);
        QCOMPARE(Child<QLabel>(*form, "Speed")->text(), shownAtStart);
        form->show();
        // The second reading puts the stored text back; the measurement stays
        // in use, and the design text is what the next start finds again.
        QCOMPARE(Child<QLabel>(*form, "Speed")->text(), speed);
        QCOMPARE(form->LoopsPerUs(), loopsPerUs);
        QVERIFY(form->close());
        QVERIFY(SettingsText().contains("Speed_Caption=" + speed + "\n"));
        QVERIFY(messages.isEmpty());
    }

    // What is stored is the window's value, which the controls only show: a
    // control set behind its report's back, as the program never sets one,
    // leaves the file as the value has it.
    void controlSetWithoutItsReportStoresNothing_data() {
        QTest::addColumn<QByteArray>("control");
        QTest::addColumn<QVariant>("shown");
        QTest::addColumn<QString>("stored");
        // The expected lines begin and end with a line break, so that a key or value that merely
        // contains the text does not match.
        auto row = [](const char* name, const char* control, QVariant shown, const char* stored) {
            QTest::newRow(name) << QByteArray(control) << shown << QString::fromLatin1(stored);
        };
        row("speed label", "Speed", "77", "\nSpeed_Caption=625\n");
        row("check box", "Busy", true, "\nBusy_Checked=False\n");
        row("delay", "Step", 7, "\nStep_Value=1000\n");
        row("bytes in a cycle", "NBytes", 5, "\nNBytes_Value=1\n");
        row("port", "Port", "3BC", "\nPort_Text=378\n");
    }
    void controlSetWithoutItsReportStoresNothing() {
        QFETCH(QByteArray, control);
        QFETCH(QVariant, shown);
        QFETCH(QString, stored);
        auto form = MakeForm();
        form->show();
        QWidget* widget = Child<QWidget>(*form, control);
        const char* property = shown.typeId() == QMetaType::Bool  ? "checked"
                               : shown.typeId() == QMetaType::Int ? "value"
                                                                  : "text";
        {
            // With signals blocked the control changes on the screen, but the window's value never
            // hears of it. The block ends before the close, so saving itself runs as usual.
            const QSignalBlocker unreported(widget);
            QVERIFY(widget->setProperty(property, shown));
        }
        QVERIFY(form->close());
        QVERIFY2(SettingsText().contains(stored), qPrintable(SettingsText()));
        // The port row changes the edit to 3BC, and the address in use must still be the one the
        // window knows.
        QCOMPARE(form->PortAddr(), 0x378);
        QVERIFY(messages.isEmpty());
    }

    // A speed that is no integer ends the start-up early: one message, no calibration, no port
    // access and no running meter, although its box is checked. The show reads the file again and
    // must neither repeat the message nor start the meter.
    void speedOfLettersStopsStartup() {
        WriteSettings("[TForm1]\nSpeed_Caption=abc\n");
        auto form = MakeFormKeepingSettings();
        QCOMPARE(messages, QStringList{"'abc' is not a valid integer value"});
        QCOMPARE(tickUs, 0u);
        QVERIFY(port.takeLog().empty());  // no printer initialised, no byte 0
        QCOMPARE(form->SentCount(), 0u);
        // Nothing was measured or read, so the loop count is still the design's 1000.
        QCOMPARE(form->LoopsPerUs(), 1000);
        QVERIFY(Child<QCheckBox>(*form, "TimerBox")->isChecked());
        QVERIFY(!Timer(*form)->isActive());
        form->show();
        QVERIFY(!Timer(*form)->isActive());
        QCOMPARE(messages.size(), 1);
    }

    void position_data() {
        QTest::addColumn<QString>("placement");
        QTest::addColumn<QPoint>("position");
        const QString here = ScreenSize();
        // A position counts with or without a right and bottom; only the first two numbers place
        // the window.
        QTest::newRow("plain key") << "NormPos=30,40,344,526" << QPoint(30, 40);
        // The key with this screen's size goes before the plain one. If it is empty, or names
        // another size, the plain key is used, and without that the design position 207,100 stays.
        QTest::newRow("key of this screen")
            << "NormPos" + here + "=50,60,364,546\nNormPos=30,40,1,1" << QPoint(50, 60);
        QTest::newRow("key of another screen")
            << "NormPos(1024x768)=50,60,364,546\nNormPos=30,40" << QPoint(30, 40);
        QTest::newRow("key of this screen empty")
            << "NormPos" + here + "=\nNormPos=30,40" << QPoint(30, 40);
        QTest::newRow("only another screen's key")
            << "NormPos(1024x768)=50,60,364,546" << QPoint(207, 100);
        QTest::newRow("blanks between numbers") << "NormPos=30 40" << QPoint(30, 40);
        // Each number falls back on its own: the left edge keeps the design's 207, and the
        // readable 40 is still used as the top.
        QTest::newRow("unreadable left") << "NormPos=x,40" << QPoint(207, 40);
        QTest::newRow("size ignored") << "NormPos=30,40,50,60" << QPoint(30, 40);
        QTest::newRow("same resolution") << "PixelsPerInch=96\nNormPos=30,40" << QPoint(30, 40);
        // A resolution that differs from the screen's 96 discards the stored position entirely,
        // and so does one that cannot be read; an empty one counts as not given.
        QTest::newRow("other resolution") << "PixelsPerInch=120\nNormPos=30,40" << QPoint(207, 100);
        QTest::newRow("empty resolution") << "PixelsPerInch=\nNormPos=30,40" << QPoint(30, 40);
        // This position is kept as stored because the title bar still shows: a window 314 wide at
        // -100 reaches to 214.
        QTest::newRow("left edge off the screen") << "NormPos=-100,40" << QPoint(-100, 40);
        QTest::newRow("unreadable resolution")
            << "PixelsPerInch=x\nNormPos=30,40" << QPoint(207, 100);
        QTest::newRow("minimized position only") << "MinMaxPos=-1,-1,-1,-1" << QPoint(207, 100);
        QTest::newRow("no position") << "Flags=0\nShowCmd=1" << QPoint(207, 100);
    }
    void position() {
        QFETCH(QString, placement);
        QFETCH(QPoint, position);
        WriteSettings("[TForm1]\n" + placement + "\n");
        auto form = MakeFormKeepingSettings();
        // The position is already set before the show, and the check after it makes sure that the
        // second reading and the platform's frame do not shift it.
        QCOMPARE(form->pos(), position);
        QCOMPARE(form->size(), QSize(314, 486));
        form->show();
        QCOMPARE(form->frameGeometry().topLeft(), position);
    }

    // A stored frame whose title bar shows on no screen, as after the
    // monitor it was on is gone, comes onto the screen as near as it fits.
    void placementOffEveryScreen_data() {
        QTest::addColumn<QPoint>("stored");
        QTest::addColumn<QPoint>("placed");
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        // Written as left plus width because QRect::right() is one less. On a screen from 0 to
        // 1000 a frame 314 wide ends up at 686, touching the edge.
        const int right = screen.left() + screen.width() - frame_.width();
        const int bottom = screen.top() + screen.height() - frame_.height();
        QTest::newRow("right of and below") << QPoint(5000, 5000) << QPoint(right, bottom);
        QTest::newRow("left of") << QPoint(-3000, 40) << QPoint(screen.left(), 40);
        // The height of 486 does not reach back from -600, so nothing of the window would show.
        // Only the top is corrected, and the left edge keeps its 30.
        QTest::newRow("title bar above") << QPoint(30, -600) << QPoint(30, screen.top());
    }
    void placementOffEveryScreen() {
        QFETCH(QPoint, stored);
        QFETCH(QPoint, placed);
        WriteSettings(QStringLiteral("[TForm1]\nNormPos=%1,%2\n").arg(stored.x()).arg(stored.y()));
        auto form = MakeFormKeepingSettings();
        form->show();
        QCOMPARE(form->frameGeometry().topLeft(), placed);
    }

    // Whatever numbers the file holds, the window opens with its title bar
    // on a screen, and no sum of a position and a size runs out of range.
    void hostilePlacementLandsOnAScreen_data() {
        QTest::addColumn<QString>("normPos");
        // These are the limits of a 32-bit int: adding a width of 314 to the largest left edge
        // would overflow unless the numbers are limited first.
        QTest::newRow("largest numbers") << "2147483647,2147483647,2147483647,2147483647";
        QTest::newRow("smallest numbers") << "-2147483648,-2147483648,-2147483648,-2147483648";
        QTest::newRow("largest left, smallest top") << "2147483647,-2147483648,0,0";
        QTest::newRow("huge negative") << "-1000000000,-1000000000,-999999000,-999999000";
        QTest::newRow("just within the bound") << "16777215,-16777215,16777216,-16777214";
        // Here right equals left and bottom equals top; in the next row right and bottom lie
        // before left and top. Neither may reach the window's size.
        QTest::newRow("zero size") << "2147483000,100,2147483000,100";
        QTest::newRow("negative size") << "2147483647,2147483647,0,0";
    }
    void hostilePlacementLandsOnAScreen() {
        QFETCH(QString, normPos);
        WriteSettings("[TForm1]\nNormPos=" + normPos + "\n");
        auto form = MakeFormKeepingSettings();
        form->show();
        const QRect frame = form->frameGeometry();
        // One row of pixels along the top of the frame stands for the title bar. Testing the whole
        // frame would also pass a window whose title is above the screen and cannot be grabbed.
        const QRect titleBar(frame.topLeft(), QSize(frame.width(), 1));
        const QList<QScreen*> screens = QGuiApplication::screens();
        QVERIFY2(std::any_of(screens.begin(), screens.end(),
                             [&](const QScreen* s) { return s->geometry().intersects(titleBar); }),
                 qPrintable(QStringLiteral("%1,%2").arg(frame.left()).arg(frame.top())));
        QCOMPARE(form->size(), QSize(314, 486));
    }

    void positionComesBack() {
        auto form = MakeForm();
        form->move(60, 70);
        form->show();
        QVERIFY(form->close());
        // The line breaks on both sides pick the plain key, not the one with the screen size. A
        // frame of 314 by 486 moved there is saved as 60,70,374,556.
        QVERIFY(SettingsText().contains("\nNormPos=" + NormPos(Frame(*form), {60, 70}) + "\n"));
        form = MakeFormKeepingSettings();
        QCOMPARE(form->pos(), QPoint(60, 70));
    }

    // The numbers 2, 6 and 7 open the window minimized; the others tried here, unreadable text
    // among them, open it as normal.
    void showState_data() {
        QTest::addColumn<QString>("showCmd");
        QTest::addColumn<bool>("minimized");
        QTest::newRow("normal") << "1" << false;
        QTest::newRow("minimized") << "2" << true;
        QTest::newRow("minimized, not active") << "6" << true;
        QTest::newRow("minimized, no activation") << "7" << true;
        QTest::newRow("maximized") << "3" << false;  // a fixed frame has nothing to grow to
        QTest::newRow("other") << "0" << false;
        QTest::newRow("unreadable") << "x" << false;
    }
    void showState() {
        QFETCH(QString, showCmd);
        QFETCH(bool, minimized);
        WriteSettings("[TForm1]\nShowCmd=" + showCmd + "\n");
        auto form = MakeFormKeepingSettings();
        // Reading the state at creation must not show the window; it takes effect when the program
        // shows it.
        QVERIFY(form->isHidden());
        form->show();
        QCOMPARE(form->isMinimized(), minimized);
        QVERIFY(!form->isMaximized());
        QCOMPARE(form->size(), QSize(314, 486));
    }

    void minimizedAtCloseOpensMinimized() {
        auto form = MakeForm();
        form->show();
        form->showMinimized();
        QVERIFY(form->close());
        QVERIFY(SettingsText().contains("\nShowCmd=2\n"));
        // The saved position is the one the window returns to, not where it is while minimized, so
        // restoring it after the next start finds the design position.
        QVERIFY(SettingsText().contains("\nNormPos=" + NormPos(Frame(*form)) + "\n"));
        form = MakeFormKeepingSettings();
        form->show();
        QVERIFY(form->isMinimized());
        form->showNormal();
        QVERIFY(!form->isMinimized());
        QCOMPARE(form->frameGeometry().topLeft(), QPoint(207, 100));
    }

    // Each row gives the section as stored, the names read from it and the section expected after
    // a close. The list is not edited in between, so a difference between the two sections comes
    // from correcting the count alone.
    void historyList_data() {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("saved");
        const QString two = "[TForm1.FileName_HistoryList]\nCount=2\nItem0=a.bin\nItem1=b b.bin\n";
        QTest::newRow("two names") << two << QStringList{"a.bin", "b b.bin"} << two;
        // A list that the file already holds keeps its lines as they are.
        const QString otherCase =
            "[tform1.filename_historylist]\ncount=2\nitem0=a.bin\nitem1=b b.bin\n";
        QTest::newRow("section name in another case")
            << otherCase << QStringList{"a.bin", "b b.bin"} << otherCase;
        // A missing name inside the count is kept as an empty one, so that c.bin stays number 2
        // and the file needs no change.
        const QString gap = "[TForm1.FileName_HistoryList]\nCount=3\nItem0=a.bin\nItem2=c.bin\n";
        QTest::newRow("fewer names than counted")
            << gap << QStringList{"a.bin", "", "c.bin"} << gap;
        // Only the count changes: the names' lines, and lines that name no
        // item, stay as they are.
        QTest::newRow("count beyond the last name")
            << "[TForm1.FileName_HistoryList]\nCount=5\nItem0=a.bin\nITEM1=b b.bin\nItem01=x\n"
            << QStringList{"a.bin", "b b.bin"}
            << "[TForm1.FileName_HistoryList]\nCount=2\nItem0=a.bin\nITEM1=b b.bin\nItem01=x\n";
        // A count of 0 reads no names even though Item0 is there. An empty list is saved by
        // removing its section, so only the blank line before it remains; negative and unreadable
        // counts end the same way.
        QTest::newRow("count 0") << "[TForm1.FileName_HistoryList]\nCount=0\nItem0=a.bin\n"
                                 << QStringList{} << "";
        QTest::newRow("count negative") << "[TForm1.FileName_HistoryList]\nCount=-1\n"
                                        << QStringList{} << "";
        QTest::newRow("count unreadable") << "[TForm1.FileName_HistoryList]\nCount=two\n"
                                          << QStringList{} << "";
    }
    void historyList() {
        QFETCH(QString, section);
        QFETCH(QStringList, names);
        QFETCH(QString, saved);
        // The placement is written for a frame without borders. Where the platform adds some, the
        // save replaces the numbers, which is why the expectation below uses the measured frame.
        WriteSettings("[TForm1]\n" + DesignPlacement({314, 486}) + "Visible=0\n" +
                      DesignProperties("625") + "\n" + section);
        auto form = MakeFormKeepingSettings();
        QCOMPARE(Child<TFilenameEdit>(*form, "FileName")->HistoryList, names);
        form->show();
        QVERIFY(form->close());
        QCOMPARE(SettingsText(), "[TForm1]\n" + DesignPlacement(Frame(*form)) + "Visible=0\n" +
                                     DesignProperties("625") + "\n" + saved);
    }

    // Files as users have them: the window reads them, and a close that
    // changes no value of the program's leaves every byte as it was.
    void fileBytesKeptAcrossStartAndClose_data() {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QString>("port");
        QTest::addColumn<QStringList>("history");
        QTest::addColumn<QByteArray>("after");
        const QByteArray own = OwnSection();
        const QByteArray list = "\n[TForm1.FileName_HistoryList]\nCount=2\n";
        // The same name as the first of the expected ones, in Windows-1251 bytes. It has to be
        // read correctly and yet written back in these bytes, not converted to UTF-8.
        const QByteArray cp1251Name = "C:\\\xc4\xe0\xed\xed\xfb\xe5\\a.bin";
        const QStringList names{"C:\\Данные\\a.bin", "b.bin"};
        // Adds a row whose file must come out of the close exactly as it went in.
        const auto same = [](const char* name, const QByteArray& bytes, const char* port,
                             const QStringList& history) {
            QTest::newRow(name) << bytes << QString::fromUtf8(port) << history << bytes;
        };
        same("Windows-1251 in another section", "[Other]\r\nName=\xcc\xee\xe8\r\n\r\n" + own, "378",
             {});
        same("UTF-8 in another section", "[Other]\nName=Мои\n\n" + own, "378", {});
        same("Windows-1251 in the history", own + list + "Item0=" + cp1251Name + "\nItem1=b.bin\n",
             "378", names);
        same("UTF-8 in the history", own + list + "Item0=C:\\Данные\\a.bin\nItem1=b.bin\n", "378",
             names);
        // Correcting the count must not rewrite the names: the line with Windows-1251 bytes stays
        // as it is while Count goes from 7 to 2.
        QTest::newRow("Windows-1251 in a history whose Count is too large")
            << own + "\n[TForm1.FileName_HistoryList]\nCount=7\nItem0=" + cp1251Name +
                   "\nItem1=b.bin\n"
            << "378" << names << own + list + "Item0=" + cp1251Name + "\nItem1=b.bin\n";
        // The port differs from the design's 378, so a header that was not recognised would show
        // up at once in the edit.
        same("header with a comment", OwnSection("[TForm1] ; my settings", "3BC"), "3BC", {});
        const QByteArray crlf =
            QByteArray(own + list + "Item0=a.bin\nItem1=b.bin\n").replace("\n", "\r\n");
        same("CRLF", crlf, "378", {"a.bin", "b.bin"});
        const QByteArray unicode =
            OwnSection("[TForm1]", "2F8") + list + "Item0=C:\\Данные\\a.bin\nItem1=b.bin\n";
        same("UTF-16 LE with byte-order mark", Utf16(unicode, QSysInfo::LittleEndian), "2F8",
             names);
        same("UTF-16 BE with byte-order mark", Utf16(unicode, QSysInfo::BigEndian), "2F8", names);
        // The list has to end at the last name present. Taking the count at its word would mean
        // two thousand million entries.
        QTest::newRow("huge Count")
            << own + "\n[TForm1.FileName_HistoryList]\nCount=2147483647\nItem0=a.bin\nItem1=b.bin\n"
            << "378" << QStringList{"a.bin", "b.bin"} << own + list + "Item0=a.bin\nItem1=b.bin\n";
        const QByteArray reported = "[Other]\nName=\xcc\xee\xe8\n";
        // With no section of its own in the file, the program adds one at the end after a blank
        // line, and the foreign bytes before it stay as they are.
        QTest::newRow("only another section")
            << reported << "378" << QStringList{} << reported + "\n" + own;
        // The last line is ended first and then the blank line follows; otherwise the new header
        // would run on from A=1.
        QTest::newRow("no line end at the end")
            << QByteArray("[Other]\nA=1") << "378" << QStringList{} << "[Other]\nA=1\n\n" + own;
    }
    void fileBytesKeptAcrossStartAndClose() {
        QFETCH(QByteArray, before);
        QFETCH(QString, port);
        QFETCH(QStringList, history);
        QFETCH(QByteArray, after);
        WriteBytes(before);
        auto form = MakeFormKeepingSettings();
        QCOMPARE(Child<QLineEdit>(*form, "Port")->text(), port);
        QCOMPARE(Child<TFilenameEdit>(*form, "FileName")->HistoryList, history);
        form->show();
        QVERIFY(form->close());
        // The window is destroyed before the comparison, so a second save by the destructor would
        // be noticed too.
        form.reset();
        QCOMPARE(SettingsBytes(), after);
        QVERIFY(messages.isEmpty());
    }

    // Keys of the file stay where they stand, sections and keys the program
    // does not know stay untouched.
    void otherContentOfTheFileIsKept() {
        WriteSettings(
            "; written by hand\n[Other]\nA=1\n\n[tform1]\nport_text=300\nOwn=x\n\n[Last]\nB=2\n");
        auto form = MakeFormKeepingSettings();
        form->show();
        QVERIFY(form->close());
        // The port keeps its place, its spelling and its 300. The keys that were missing go to the
        // end of the section, after Own=x and before the blank line, so Port_Text is taken out of
        // the properties expected there.
        QCOMPARE(SettingsText(),
                 "; written by hand\n[Other]\nA=1\n\n[tform1]\nport_text=300\nOwn=x\n" +
                     DesignPlacement(Frame(*form)) + "Visible=0\n" +
                     QString(DesignProperties("625")).remove("Port_Text=378\n") +
                     "\n[Last]\nB=2\n");
    }

    // The close fails to save but still closes the window, and because nothing was saved the
    // destructor tries again, hence two equal messages. The file must come through both attempts
    // unchanged.
    void unwritableFileIsReportedTwice_data() {
        QTest::addColumn<bool>("folderIsAFile");
        QTest::newRow("read-only file") << false;
        QTest::newRow("folder is a file") << true;
    }
    void unwritableFileIsReportedTwice() {
        QFETCH(bool, folderIsAFile);
        const QString original = "[TForm1]\nNBytes_Value=7\n";
        WriteSettings(original);
        QString settings = SettingsFile();
        if (folderIsAFile)
            settings += QStringLiteral("/velmara.INI");
        else
            QVERIFY(QFile::setPermissions(settings,
                                          QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        auto form = MakeFormOn(port, settings);
        form->show();
        // A read-only file is still read, which gives its 7; below a file there is nothing to
        // read, and the design's 1 stays.
        QCOMPARE(Child<QSpinBox>(*form, "NBytes")->value(), folderIsAFile ? 1 : 7);
        // Changes a value so that the file's unchanged text at the end proves that neither attempt
        // wrote to it.
        Child<QSpinBox>(*form, "NBytes")->setValue(9);
        QVERIFY(form->close());
        QVERIFY(form->isHidden());
        const QString error = "Unable to write to " + settings;
        QCOMPARE(messages, QStringList{error});
        form.reset();
        QCOMPARE(messages, (QStringList{error, error}));
        QCOMPARE(SettingsText(), original);
    }

    // A settings file linked to the null device (to keep nothing) or to a
    // folder is left alone: it is neither read nor written, what the link
    // points at stays, and no box asks about it at the close (standard error
    // tells it once, at the start).
    void settingsLinkedToWhatIsNoFile_data() {
        QTest::addColumn<bool>("device");
        QTest::newRow("null device") << true;
        QTest::newRow("folder") << false;
    }
    void settingsLinkedToWhatIsNoFile() {
        QFETCH(bool, device);
        QTemporaryDir folder;
        const QByteArray target = QFile::encodeName(folder.filePath("target"));
        // Device 1,3 is the null device on Linux. A node made in the temporary folder stands in
        // for it, so that a window that replaced the target could not harm the system's own.
        if (device && mknod(target, S_IFCHR | 0666, makedev(1, 3)) != 0)
            QSKIP("making a device node needs root");
        if (!device) QCOMPARE(mkdir(target, 0777), 0);
        const QString settings = folder.filePath("velmara.INI");
        QVERIFY(QFile::link(QFile::decodeName(target), settings));
        struct stat before {};
        // stat follows links, but it is given the target's own path here, so it describes the same
        // object even if the link were replaced.
        QCOMPARE(stat(target, &before), 0);

        auto form = MakeFormOn(port, settings);
        form->show();
        QVERIFY(form->close());
        form.reset();
        QCOMPARE(messages, QStringList());
        struct stat after {};
        QCOMPARE(stat(target, &after), 0);
        // The same inode, type, permissions and device number mean that the target was not
        // replaced by a new file under its name.
        QCOMPARE(after.st_ino, before.st_ino);
        QCOMPARE(after.st_mode, before.st_mode);
        QCOMPARE(after.st_rdev, before.st_rdev);
        QVERIFY(QFileInfo(settings).isSymLink());
        // The target and the link are the only entries, so no temporary file was left beside them.
        // QDir::System is needed for the listing to include a device node.
        QCOMPARE(
            QDir(folder.path())
                .entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot | QDir::Hidden)
                .size(),
            2);
    }
};

QTEST_MAIN(TestSettings)
#include "tst_settings.moc"
