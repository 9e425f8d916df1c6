/*
 * Builds the main window anew for each test row and compares its widgets with the design: parents,
 * rectangles, captions, tooltips, fonts, ranges and starting states. The style tests take their
 * rows from StyleRows and remake the window through MakeFormInStyle. They then ask the style where
 * text and indicators go, and hold that against font metrics and, for captions, the pixels drawn.
 * Misfits of this kind are gathered in a list, so that one failure can name several. Style and
 * palette belong to the whole application, so cleanup puts them back after each row.
 */
#include <QApplication>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QStyleFactory>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QToolButton>

#include "FormFixture.h"
#include "app/controls/FileNameEdit.h"
#include "app/controls/PaintBox.h"

// The window as its design gives it, each value written out here rather
// than taken from the program's own layout table, so that a wrong number,
// caption or tooltip in that table shows. A button that a key clicks names
// the key after its tooltip or caption.
class TestWindowDesign : public QObject, FormFixture {
    Q_OBJECT

    std::unique_ptr<TForm1> form;
    // The style's name before any test has changed it; cleanup returns to it.
    QString startStyle;

    // A widget of none of these kinds gives an empty string, which agrees with the rows that name
    // no text. That includes the spin boxes: their number is checked in spinFields instead.
    static QString TextOf(const QWidget* control) {
        if (const auto* label = qobject_cast<const QLabel*>(control)) return label->text();
        if (const auto* button = qobject_cast<const QAbstractButton*>(control))
            return button->text();
        if (const auto* group = qobject_cast<const QGroupBox*>(control)) return group->title();
        if (const auto* edit = qobject_cast<const QLineEdit*>(control)) return edit->text();
        if (const auto* field = qobject_cast<const TFilenameEdit*>(control)) return field->text();
        return {};
    }

    // The design rectangle of a check box with a caption: it may grow to the
    // right for its caption, but never over another control.
    static QRect DesignRect(const QString& name) {
        static const QMap<QString, QRect> rects{
            {"Busy", {118, 9, 71, 17}},        {"Ack", {118, 25, 71, 17}},
            {"Port7Mode", {16, 64, 129, 13}},  {"CheckBox10", {8, 14, 25, 17}},
            {"CheckBox11", {36, 14, 25, 17}},  {"CheckBox12", {64, 14, 25, 17}},
            {"CheckBox13", {92, 14, 25, 17}},  {"CheckBox14", {8, 30, 25, 17}},
            {"CheckBox15", {36, 30, 25, 17}},  {"CheckBox16", {64, 30, 25, 17}},
            {"ThreadBox", {258, 152, 43, 16}}, {"SynchronizeBox", {258, 168, 43, 16}},
            {"TimerBox", {258, 184, 43, 16}},
        };
        // A name that is not listed gives a null rectangle, and callers skip their check on that.
        // Radio items are looked up by caption and so end up here too.
        return rects.value(name);
    }

    // The part of a line edit that shows its whole text: its contents as the
    // style gives them, less its text margins, the two pixels it keeps clear
    // before the text and the cursor's pixel after it. A longer text scrolls
    // into the margin at the far end, which still shows it, and no further.
    static QRect TextRoom(const QLineEdit& edit) {
        // QLineEdit keeps its own initStyleOption protected, so the option is filled here by hand.
        // The frame width has to be in it, as styles take it off the contents.
        QStyleOptionFrame option;
        option.initFrom(&edit);
        option.lineWidth = edit.hasFrame() ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth,
                                                                       &option, &edit)
                                           : 0;
        // QLineEdit sets this state for itself as well, and a style may look at it.
        option.state |= QStyle::State_Sunken;
        // With no text margins, contents 30 pixels wide leave 27 for the text: two go on the left
        // and one on the right.
        return edit.style()
            ->subElementRect(QStyle::SE_LineEditContents, &option, &edit)
            .marginsRemoved(edit.textMargins())
            .adjusted(2, 0, -1, 0);
    }

    // The line edit that shows a field's text: the field itself, or the one
    // inside a spin box or a file-name field.
    static const QLineEdit* EditOf(const QWidget& field) {
        // For a field that is no line edit, the search goes down through its children and gives
        // null if it finds none.
        const auto* edit = qobject_cast<const QLineEdit*>(&field);
        return edit ? edit : field.findChild<const QLineEdit*>();
    }

    // The first column from `left` on where the control draws anything over
    // its background, as its clear top right corner shows it; its width if
    // none.
    static int FirstInkAfter(QWidget& control, int left) {
        const QImage face = control.grab().toImage();
        const QColor background = face.pixelColor(face.width() - 1, 0);
        // Goes column by column, so the first pixel that differs lies in the leftmost drawn
        // column, whatever its height. A negative start is taken as 0.
        for (int x = std::max(left, 0); x < face.width(); ++x)
            for (int y = 0; y < face.height(); ++y)
                if (face.pixelColor(x, y) != background) return x;
        return face.width();
    }

    // The styles the window is tried in. A style without a dark variant of
    // its own is tried with a dark palette too, as a dark desktop gives it.
    static void StyleRows() {
        QTest::addColumn<QString>("style");
        QTest::addColumn<bool>("dark");
        // Each of these two styles gives a plain row and a dark one. The Adwaita pair needs no
        // dark flag, since its dark look is a style of its own.
        for (const char* style : {"Fusion", "Windows"}) {
            QTest::newRow(style) << QString(style) << false;
            QTest::newRow(qPrintable(QStringLiteral("%1, dark").arg(style)))
                << QString(style) << true;
        }
        QTest::newRow("Adwaita") << QStringLiteral("Adwaita") << false;
        QTest::newRow("Adwaita-Dark") << QStringLiteral("Adwaita-Dark") << false;
    }
    // The window made anew in the row's style; false where that style is not
    // installed.
    bool MakeFormInStyle() {
        // QFETCH reads the current row, so this works only in a test whose data function calls
        // StyleRows.
        QFETCH(QString, style);
        QFETCH(bool, dark);
        // Leaves before anything is touched: the window from init still stands and the caller can
        // skip the row.
        if (!QStyleFactory::keys().contains(style, Qt::CaseInsensitive)) return false;
        // The old window goes first, so that the change of style reaches no live widgets and the
        // new window meets the style from its first moment.
        form.reset();
        QApplication::setStyle(style);
        // Qt works out a whole palette from the one button colour, with light text on a dark one.
        // This comes after setStyle because the other branch asks the new style for its palette.
        QApplication::setPalette(dark ? QPalette(QColor(0x35, 0x35, 0x35))
                                      : QApplication::style()->standardPalette());
        form = MakeForm();
        return true;
    }
    static constexpr const char* kStyleMissing =
        "the style is not installed (Debian's adwaita-qt6 has it)";

private slots:
    // Runs once, before the first init, while the application still has the style it started with.
    void initTestCase() { startStyle = QApplication::style()->name(); }
    void init() {
        // Emptied before the window is made, so nothing from an earlier test is left in it.
        messages.clear();
        form = MakeForm();
    }
    // QTest calls this after every row, failed and skipped ones included. The window goes before
    // the style changes, in the same order as in MakeFormInStyle.
    void cleanup() {
        form.reset();
        QApplication::setStyle(startStyle);
        QApplication::setPalette(QApplication::style()->standardPalette());
    }

    // Each row is named after the widget's object name, by which control() finds it, so a misspelt
    // row fails rather than being passed over. Rectangles are relative to the parent named.
    void control_data() {
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QRect>("rect");  // a width of 0: sized to its text
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("toolTip");
        const QString port = "Номер порта в шестнадцатеричном виде";
        const QString lpt = "Параметры в случае LPT-порта";
        // Text and tooltip left out mean that the widget must have none, not that they go
        // unchecked.
        auto row = [](const char* name, const char* parent, QRect rect, const QString& text = {},
                      const QString& toolTip = {}) {
            QTest::newRow(name) << QString(parent) << rect << text << toolTip;
        };
        // These four fill the window from top to bottom without a gap: 0 + 129 = 129, 129 + 284 =
        // 413, 413 + 54 = 467. A change to one height moves the rows after it.
        row("GroupBox1", "Form1", {0, 0, 314, 129}, " Настройка ");
        row("GroupBox2", "Form1", {0, 129, 314, 284}, " Управление ");
        row("Panel2", "Form1", {0, 413, 314, 54});
        row("StatusBar1", "Form1", {0, 467, 314, 19});

        row("CalibrateBtn", "GroupBox1", {192, 16, 105, 25}, "Калибровка");
        row("Step", "GroupBox1", {72, 43, 73, 21});
        row("Busy", "GroupBox1", {118, 9, 71, 17}, "Учёт Busy", lpt);
        row("Ack", "GroupBox1", {118, 25, 71, 17}, "Учёт Ack", lpt);
        row("Port", "GroupBox1", {76, 16, 37, 21}, "378", port);
        row("Panel1", "GroupBox1", {176, 64, 129, 57}, " Номер порта : ");
        row("PortMode", "GroupBox1", {8, 64, 161, 57});
        row("Port7Mode", "GroupBox1", {16, 64, 129, 13}, "Режим семи портов");
        row("Label1", "GroupBox1", {8, 21, 0, 13}, "Порт (Hex) :", port);
        // The Step field, from x 72 to 144, lies over the run of blanks in this caption, so their
        // number is part of the design.
        row("Label5", "GroupBox1", {8, 48, 0, 13}, "Задержка :                            мкс");
        // "1000" by design; the calibration at start measured 16 ms.
        row("Speed", "GroupBox1", {196, 48, 30, 13}, "625");
        row("Label7", "GroupBox1", {232, 48, 0, 13}, "тактов/мкс");
        const char* const portBoxes[] = {"CheckBox10", "CheckBox11", "CheckBox12", "CheckBox13",
                                         "CheckBox14", "CheckBox15", "CheckBox16"};
        // Four boxes in the first line and three in the second: k = 5 is CheckBox15 at x 8 + 28 *
        // 1 = 36, y 30, with the caption 5. DesignRect lists the same places and has to change
        // with them.
        for (int k = 0; k < 7; ++k)
            row(portBoxes[k], "Panel1", {8 + 28 * (k % 4), k < 4 ? 14 : 30, 25, 17},
                QString::number(k));

        row("FileName", "GroupBox2", {48, 18, 137, 21}, "Test.bin");
        row("ListBox1", "GroupBox2", {8, 74, 137, 167});
        row("DataBox", "GroupBox2", {152, 72, 141, 71}, " Данные ");
        row("AddBtn", "GroupBox2", {152, 152, 105, 25}, "Добавить");
        row("DelBtn", "GroupBox2", {152, 184, 105, 25}, "Удалить");
        row("ClearBtn", "GroupBox2", {152, 216, 105, 25}, "Очистить");
        row("LoadBtn", "GroupBox2", {192, 15, 105, 25}, "Прочитать");
        row("SaveBtn", "GroupBox2", {192, 45, 105, 25}, "Записать");
        row("ThreadBox", "GroupBox2", {258, 152, 43, 16}, "Thrd");
        row("SynchronizeBox", "GroupBox2", {258, 168, 43, 16}, "Sync");
        row("TimerBox", "GroupBox2", {258, 184, 43, 16}, "Traff");
        row("NBytes", "GroupBox2", {113, 250, 35, 22});
        row("PrevCycle", "GroupBox2", {149, 248, 75, 25}, "Пред-й цикл", "Пред-й цикл (Ctrl+PgUp)");
        row("NextCycle", "GroupBox2", {226, 248, 75, 25}, "След-й цикл",
            "След-й цикл (Ctrl+PgDown)");
        // These six buttons have no caption, so the tooltip is the only text checked for them.
        row("BackwardBtn", "GroupBox2", {8, 44, 25, 25}, {}, "Проиграть назад (Ctrl+Shift+Return)");
        row("PrevBtn", "GroupBox2", {36, 44, 25, 25}, {}, "Шаг назад (Ctrl+,)");
        row("PauseBtn", "GroupBox2", {64, 44, 25, 25}, {}, "Пауза (Ctrl+P)");
        row("StopBtn", "GroupBox2", {92, 44, 25, 25}, {}, "Стоп (Esc)");
        row("NextBtn", "GroupBox2", {120, 44, 25, 25}, {}, "Шаг вперёд (Ctrl+.)");
        row("ForwardBtn", "GroupBox2", {148, 44, 25, 25}, {}, "Проиграть вперёд (Ctrl+Return)");
        row("Label2", "GroupBox2", {8, 21, 0, 13}, "Файл :");
        row("Label9", "GroupBox2", {4, 256, 0, 13}, "Число байт в цикле :");
        row("Label3", "DataBox", {56, 14, 0, 13}, "Биты :");
        row("Label4", "DataBox", {11, 32, 0, 13}, "7   6    5   4   3    2   1   0");
        row("DataPanel", "DataBox", {7, 48, 129, 17});
        // CheckBox1 to CheckBox8 stand 16 pixels apart; the last starts at 112 and ends at 125,
        // inside the panel's 129. They have no caption, so their width must be exactly 13.
        for (int i = 0; i < 8; ++i)
            row(qPrintable(QStringLiteral("CheckBox%1").arg(i + 1)), "DataPanel",
                {16 * i, 0, 13, 17});

        row("QuitBtn", "Panel2", {192, 7, 105, 25}, "Выход");
        row("Label6", "Panel2", {5, 5, 0, 13}, "Трафик:");
        row("Label8", "Panel2", {5, 21, 0, 13}, "Макс. :");
        row("CurrTrafficLabel", "Panel2", {53, 5, 0, 13}, "0");
        row("MaxTrafficLabel", "Panel2", {53, 21, 0, 13}, "0");
        // The width of 100 makes 99 the last column, which graphBackgroundIsTheButtonFace reads.
        row("TrafficBox", "Panel2", {87, 7, 100, 25});
    }
    void control() {
        QFETCH(QString, parent);
        QFETCH(QRect, rect);
        QFETCH(QString, text);
        QFETCH(QString, toolTip);
        // The tag of the current row is the object name to look for.
        const auto* control = Child<QWidget>(*form, QTest::currentDataTag());
        QCOMPARE(control->parentWidget()->objectName(), parent);
        QCOMPARE(control->pos(), rect.topLeft());
        QCOMPARE(control->height(), rect.height());
        // Three rules for the width: a label given as 0 must have its size hint, a check box with
        // a caption may be wider than its design, and anything else must match to the pixel.
        // Height and position get no such leeway.
        if (rect.width() == 0)
            QCOMPARE(control->width(), control->sizeHint().width());
        else if (qobject_cast<const QCheckBox*>(control) && !text.isEmpty())
            QVERIFY(control->width() >= rect.width());
        else
            QCOMPARE(control->width(), rect.width());
        QCOMPARE(TextOf(control), text);
        QCOMPARE(control->toolTip(), toolTip);
        QCOMPARE(control->font().pointSizeF(), 8.0);
    }

    // The fields keep their rectangles under every style, and each shows the
    // longest text it takes in use: a four-digit address, the largest step
    // and byte count, the design's file name.
    void fieldsShowTheirTextInEveryStyle_data() { StyleRows(); }
    void fieldsShowTheirTextInEveryStyle() {
        if (!MakeFormInStyle()) QSKIP(kStyleMissing);
        // The texts are set before the window is shown. FileName is left alone, since it already
        // holds the design's name.
        Child<QLineEdit>(*form, "Port")->setText("DC00");
        Child<QSpinBox>(*form, "Step")->setValue(10'000'000);
        Child<QSpinBox>(*form, "NBytes")->setValue(99);
        form->show();
        // Waits until the window is really on screen, so that geometry and fonts are measured as
        // the style has settled them.
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        // The same rectangles as in control_data, which checks them only in the starting style; a
        // change to one belongs in both.
        const QMap<QString, QRect> rects{{"Port", {76, 16, 37, 21}},
                                         {"Step", {72, 43, 73, 21}},
                                         {"FileName", {48, 18, 137, 21}},
                                         {"NBytes", {113, 250, 35, 22}}};
        QStringList cut;
        for (auto [name, rect] : rects.asKeyValueRange()) {
            const auto* field = Child<QWidget>(*form, name);
            // A moved field ends the test at once, while a text that does not fit is only noted,
            // so that the message can list the other fields too.
            QCOMPARE(field->geometry(), rect);
            const QLineEdit* edit = EditOf(*field);
            const QRect room = TextRoom(*edit);
            // The height is that of a whole line of the font, not of the letters in this text, so
            // a field must have room for any letter.
            const QSize text(edit->fontMetrics().horizontalAdvance(edit->text()),
                             edit->fontMetrics().height());
            if (text.width() > room.width() || text.height() > room.height())
                cut << QStringLiteral("%1 shows \"%2\" (%3 x %4 pixels) in %5 x %6")
                           .arg(name, edit->text())
                           .arg(text.width())
                           .arg(text.height())
                           .arg(room.width())
                           .arg(room.height());
        }
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join("; ")));
    }

    // The check boxes and radio items keep their places under every style
    // and take its look, each with a square indicator inside its rectangle
    // and its whole caption beside it.
    void indicatorsAndCaptionsFitInEveryStyle_data() { StyleRows(); }
    void indicatorsAndCaptionsFitInEveryStyle() {
        if (!MakeFormInStyle()) QSKIP(kStyleMissing);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        QStringList wrong;
        // The search covers every level below the window. Push and tool buttons come up as well
        // and are passed over below.
        for (QAbstractButton* button : form->findChildren<QAbstractButton*>()) {
            const bool radio = qobject_cast<const QRadioButton*>(button);
            if (!radio && !qobject_cast<const QCheckBox*>(button)) continue;
            const QString name = radio ? button->text() : button->objectName();
            const QRect design = DesignRect(name);
            // The width is left out, because a box may grow for its caption;
            // widenedCheckBoxesCoverNoNeighbour sets the limit to that.
            if (!design.isNull() &&
                (button->pos() != design.topLeft() || button->height() != design.height()))
                wrong << name + " moved";
            const QStyle& style = *button->style();
            // Compares the standard palettes and not the style objects, so a button with a style
            // object of its own passes if that gives the same palette.
            if (style.standardPalette() != QApplication::style()->standardPalette())
                wrong << name + " is not in the window's style";
            // Filled by hand, as the buttons keep their own initStyleOption protected. The caption
            // has to be set here because initFrom knows only what any widget has.
            QStyleOptionButton option;
            option.initFrom(button);
            option.text = button->text();
            const QRect indicator = style.subElementRect(
                radio ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator, &option,
                button);
            if (indicator.width() != indicator.height() || !button->rect().contains(indicator))
                wrong << QStringLiteral("%1 has a %2 x %3 indicator at %4, %5 in %6 x %7")
                             .arg(name)
                             .arg(indicator.width())
                             .arg(indicator.height())
                             .arg(indicator.x())
                             .arg(indicator.y())
                             .arg(button->width())
                             .arg(button->height());
            // The boxes of the data byte have no caption, so for them the indicator is the last
            // thing to check.
            if (button->text().isEmpty()) continue;
            const QRect caption = style.subElementRect(
                radio ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents, &option,
                button);
            const int text = button->fontMetrics().horizontalAdvance(button->text());
            // QRect::right() is the last column inside: an indicator 13 wide at x 0 has right()
            // 12, so the caption may start at 13 at the earliest. It must also lie within the
            // button and be as wide as its text.
            if (caption.left() <= indicator.right() || !button->rect().contains(caption) ||
                text > caption.width())
                wrong << QStringLiteral("%1 shows %2 pixels of caption in %3 from %4 of %5")
                             .arg(name)
                             .arg(text)
                             .arg(caption.width())
                             .arg(caption.left())
                             .arg(button->width());
            // Starts past the indicator's last column and one more, so that its edge is not taken
            // for the first letter.
            const int drawn = FirstInkAfter(*button, indicator.right() + 2);
            // The first ink of a letter can lie a pixel or so from where its text starts, hence
            // the two pixels allowed. If nothing is drawn, the button's width comes back and
            // counts as a misplaced caption.
            if (std::abs(drawn - caption.left()) > 2)
                wrong << QStringLiteral("%1 draws its caption from %2, not %3")
                             .arg(name)
                             .arg(drawn)
                             .arg(caption.left());
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join("; ")));
    }

    void windowFont() {
        QCOMPARE(form->font().pointSizeF(), 8.0);
        QVERIFY(!form->font().bold());
        // Of the labels tried here, just the three that show measured numbers are bold; their
        // captions keep the window's plain font.
        for (const char* name : {"Speed", "CurrTrafficLabel", "MaxTrafficLabel"})
            QVERIFY2(Child<QLabel>(*form, name)->font().bold(), name);
        for (const char* name : {"Label1", "Label6", "Label8", "Busy", "CalibrateBtn"})
            QVERIFY2(!Child<QWidget>(*form, name)->font().bold(), name);
        // The mask drops the vertical flags, so only the centring across the label is compared.
        QCOMPARE(Child<QLabel>(*form, "Speed")->alignment() & Qt::AlignHorizontal_Mask,
                 Qt::AlignHCenter);
    }

    // The value column is what the field holds in a new window, before anything is typed.
    void spinFields_data() {
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("minimum");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<int>("step");
        QTest::newRow("Step") << 1000 << 1 << 10'000'000 << 10;
        QTest::newRow("NBytes") << 1 << 1 << 99 << 1;
    }
    void spinFields() {
        QFETCH(int, value);
        QFETCH(int, minimum);
        QFETCH(int, maximum);
        QFETCH(int, step);
        auto* spin = Child<QSpinBox>(*form, QTest::currentDataTag());
        QCOMPARE(spin->value(), value);
        QCOMPARE(spin->minimum(), minimum);
        QCOMPARE(spin->maximum(), maximum);
        QCOMPARE(spin->singleStep(), step);
        // One step shows that the increment really takes effect within the range: Step goes from
        // 1000 to 1010, NBytes from 1 to 2.
        spin->stepBy(1);
        QCOMPARE(spin->value(), value + step);
    }

    void designStates() {
        QVERIFY(Child<QCheckBox>(*form, "Port7Mode")->isChecked());
        QVERIFY(Child<QCheckBox>(*form, "TimerBox")->isChecked());
        for (const char* name : {"Busy", "Ack", "ThreadBox", "SynchronizeBox"})
            QVERIFY2(!Child<QCheckBox>(*form, name)->isChecked(), name);
        QVERIFY(!Child<QCheckBox>(*form, "SynchronizeBox")->isEnabled());
        // findChildren lists siblings in the order they were added to their parent, so the
        // captions below also check the order of the items. The count comes first, as the loop
        // reads three of them.
        const QList<QRadioButton*> items =
            Child<QWidget>(*form, "PortMode")->findChildren<QRadioButton*>();
        QCOMPARE(items.size(), 3);
        const QStringList texts{"Настройка (отм. - вывод)", "Запись", "Чтение"};
        for (int i = 0; i < 3; ++i) QCOMPARE(items[i]->text(), texts[i]);
        QVERIFY(items[0]->isChecked());
        // A button that takes no focus leaves it where it was when clicked.
        for (const char* name :
             {"BackwardBtn", "PrevBtn", "PauseBtn", "StopBtn", "NextBtn", "ForwardBtn"})
            QCOMPARE(Child<QWidget>(*form, name)->focusPolicy(), Qt::NoFocus);
    }

    // The graph's background is its panel's, the button face; column 99 is
    // never drawn.
    void graphBackgroundIsTheButtonFace() {
        // grab() draws the box into an image, so the window need not be shown for this test.
        const QImage graph = Child<TPaintBox>(*form, "TrafficBox")->grab().toImage();
        const QColor face = Child<QWidget>(*form, "Panel2")->palette().color(QPalette::Button);
        for (int y = 0; y < 25; ++y) QCOMPARE(graph.pixelColor(99, y), face);
        // In a window just made, the top row at the middle of the graph is still background as
        // well.
        QCOMPARE(graph.pixelColor(50, 0), face);
    }

    // A box grown for its caption covers no control that its design
    // rectangle left clear, neither its face nor the area that takes its
    // clicks; and its caption shows in full.
    void widenedCheckBoxesCoverNoNeighbour() {
        for (const QCheckBox* box : form->findChildren<QCheckBox*>()) {
            const QRect design = DesignRect(box->objectName());
            if (design.isNull()) continue;
            // Only siblings are compared: their geometries share the parent's coordinates, as the
            // design rectangle does.
            for (const QObject* object : box->parentWidget()->children()) {
                const auto* other = qobject_cast<const QWidget*>(object);
                // A widget that meets the design rectangle itself is excused. Port7Mode, for one,
                // lies inside PortMode by design: 16, 64, 129 x 13 within 8, 64, 161 x 57. Busy
                // shows the limit: it ends at 118 + 71 = 189 and CalibrateBtn starts at 192, so it
                // can grow by three pixels.
                if (!other || other == box || other->geometry().intersects(design)) continue;
                QVERIFY2(!box->geometry().intersects(other->geometry()),
                         qPrintable(box->objectName() + " covers " + other->objectName()));
            }
            QVERIFY2(CaptionFits(*box), qPrintable(box->objectName()));
        }
    }
};

// Widgets need a QApplication, which this macro creates before it runs the tests.
QTEST_MAIN(TestWindowDesign)
#include "tst_windowdesign.moc"
