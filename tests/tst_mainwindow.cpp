#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QGroupBox>
#include <QHelpEvent>
#include <QImage>
#include <QJsonDocument>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QLocalSocket>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSizeGrip>
#include <QSpinBox>
#include <QTimer>
#include <QToolTip>
#include <functional>
#include <map>

#include "FormFixture.h"
#include "WaitLimit.h"
#include "app/Layout.h"
#include "app/controls/FileNameEdit.h"
#include "app/controls/GroupBox.h"
#include "app/controls/RadioGroup.h"
#include "texts/WindowLanguage.h"

Q_DECLARE_METATYPE(ControlSettings)

// The main window as a whole: its layout, tooltips, tab order, status bar
// and frame.
class TestMainWindow : public QObject, FormFixture {
    Q_OBJECT

    std::unique_ptr<TForm1> form;

    // The control of the layout that `widget` is or is part of (a spin
    // field's editor, a list's viewport, a radio item), or the window.
    static QString ControlOf(const QWidget* widget) {
        const auto rows = MainWindowLayout();
        for (; widget && !widget->isWindow(); widget = widget->parentWidget()) {
            const QString name = widget->objectName();
            if (std::any_of(rows.begin(), rows.end(),
                            [&](const ControlRow& row) { return name == row.name; }))
                return name;
        }
        return widget ? widget->objectName() : QString();
    }

    // The tooltip that the mouse resting at `point` (window coordinates)
    // brings up. The event goes to the innermost widget there, as the
    // platform sends it.
    QString ToolTipAt(QPoint point) {
        QToolTip::hideText();
        QWidget* target = form->childAt(point);
        if (!target) target = form.get();
        QHelpEvent event(QEvent::ToolTip, target->mapFrom(form.get(), point),
                         form->mapToGlobal(point));
        QApplication::sendEvent(target, &event);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    }

    QStringList StatusTexts() {
        QStringList texts;
        const auto* bar = Child<QWidget>(*form, "StatusBar1");
        for (const QLabel* panel : bar->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
            texts << panel->text();
        return texts;
    }

    // What a press of a transport button's key, or a click of the button,
    // did: the bytes written, where the cursor stood after, whether playback
    // was paused, and whether it played before it stopped.
    struct Effect {
        QList<int> written;
        int position = 0;
        bool paused = false;
        bool played = false;
        bool operator==(const Effect&) const = default;
    };

    // `press` on `window` with a sequence of nine bytes in cycles of three,
    // the cursor on its first byte; a play that `press` starts is stopped,
    // from inside its loop, by `stop`.
    static Effect EffectOf(TForm1& window, SimulatedPortIo& ports,
                           const std::function<void()>& press, const std::function<void()>& stop) {
        ports.takeLog();
        bool played = false;
        bool looked = false;
        QTimer::singleShot(0, &window, [&] {
            looked = true;
            played = window.IsPlaying();
            if (played) stop();
        });
        press();
        // Where no play loop ran the timer, its turn comes here; an effect
        // of nothing written at no place where it never comes.
        if (!QTest::qWaitFor([&] { return looked; }, kWaitLimitMs)) return {{}, -1};
        Effect effect{{}, window.Cursor().Position(), window.IsPaused(), played};
        for (const PortAccess& access : ports.takeLog())
            if (access.kind == Kind::Out && access.address == 0x378) effect.written << access.value;
        // A play writes as many bytes as its loop turns before the stop: the
        // first and the last tell its direction and its end.
        if (played && effect.written.size() > 2)
            effect.written = {effect.written.first(), effect.written.last()};
        if (played) effect.position = -1;
        return effect;
    }
    // Where the driver's shown windows listen.
    QString SocketPath() const {
        return settingsDir.filePath(
            QStringLiteral("velmara/%1.sock").arg(QCoreApplication::applicationPid()));
    }
    static void PrepareForKeys(TForm1& window) {
        AddBytes(window, {0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88, 0x99});
        Child<QSpinBox>(window, "NBytes")->setValue(3);
        Child<QSpinBox>(window, "Step")->setValue(1);
    }
    void ShowActive(QWidget& window) {
        window.show();
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window));
    }
    // The key of `sequence` pressed where the focus stands, as the keyboard
    // sends it.
    static void Press(const QKeySequence& sequence) {
        const QKeyCombination key = sequence[0];
        QTest::keyClick(QApplication::focusWidget(), key.key(), key.keyboardModifiers());
    }
    // What a focused control shows, which a key it took would change.
    static QString StateOf(const QWidget* control) {
        if (const auto* box = qobject_cast<const QAbstractButton*>(control))
            return QString::number(box->isChecked());
        if (const auto* spin = qobject_cast<const QSpinBox*>(control)) return spin->text();
        if (const auto* edit = qobject_cast<const QLineEdit*>(control)) return edit->text();
        return {};
    }

private slots:
    void init() {
        messages.clear();
        form = MakeForm();
    }
    void cleanup() {
        QToolTip::hideText();
        form.reset();
    }

    void everyControlStandsWhereTheLayoutPutsIt() {
        for (const ControlRow& row : MainWindowLayout()) {
            const auto* control = Child<QWidget>(*form, row.name);
            QCOMPARE(ControlOf(control->parentWidget()),
                     row.parent ? QString::fromUtf8(row.parent) : QStringLiteral("Form1"));
            QCOMPARE(control->pos(), row.rect.topLeft());
            QCOMPARE(control->height(), row.rect.height());
            // Labels take the width of their text, and a check box grows
            // where the font would cut its caption, as far as its neighbours
            // leave room.
            if (row.kind == ControlKind::Label || row.kind == ControlKind::BoldLabel)
                QCOMPARE(control->width(), control->sizeHint().width());
            else if (row.kind == ControlKind::CheckBox && *row.text)
                QVERIFY(control->width() >= row.rect.width() &&
                        control->width() <=
                            std::max(row.rect.width(), control->sizeHint().width()));
            else
                QCOMPARE(control->width(), row.rect.width());
            // A button that a key clicks names the key after what it does.
            const auto keys = MainWindowShortcuts();
            if (std::any_of(keys.begin(), keys.end(), [&](const ButtonShortcut& key) {
                    return QString::fromUtf8(key.control) == row.name;
                }))
                QVERIFY2(control->toolTip().startsWith(
                             QString::fromUtf8(*row.toolTip ? row.toolTip : row.text) + " ("),
                         row.name);
            else
                QCOMPARE(control->toolTip(), QString::fromUtf8(row.toolTip));
        }
    }

    // In either language, whatever the font, a caption is never cut, a
    // control stays inside the control it lies in, and a label or a check
    // box sized to its caption covers no control that its design rectangle
    // left clear.
    void captionsFitAndControlsStayInside_data() {
        QTest::addColumn<QString>("locale");
        QTest::newRow("as written") << QString();
        QTest::newRow("en_US") << "en_US";
    }
    void captionsFitAndControlsStayInside() {
        QFETCH(QString, locale);
        const std::optional<WindowLanguage> language =
            locale.isEmpty() ? std::nullopt : std::make_optional<WindowLanguage>(QLocale(locale));
        form = MakeForm();
        const auto rows = MainWindowLayout();
        for (const ControlRow& row : rows) {
            const auto* control = Child<QWidget>(*form, row.name);
            QVERIFY2(control->parentWidget()->rect().contains(control->geometry()), row.name);
            if (qobject_cast<const QLabel*>(control))
                QVERIFY2(control->width() >= control->sizeHint().width() || !*row.text ||
                             row.kind == ControlKind::CentredBoldLabel,
                         row.name);
            if (const auto* button = qobject_cast<const QAbstractButton*>(control))
                QVERIFY2(CaptionFits(*button), row.name);
            // The group clips its items: a caption has to end inside it.
            for (const QRadioButton* item :
                 control->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly))
                QVERIFY2(CaptionFits(*item) && item->x() + CaptionEnd(*item) <= control->width(),
                         qPrintable(item->text()));
            if (const auto* group = qobject_cast<const QGroupBox*>(control))
                QVERIFY2(control->fontMetrics().horizontalAdvance(group->title()) <=
                             control->width() - 2 * TGroupBox::kTitleLeft,
                         row.name);
            if (row.kind != ControlKind::Label && row.kind != ControlKind::CheckBox) continue;
            for (const ControlRow& other : rows) {
                if (&other == &row || !other.parent || !row.parent ||
                    std::strcmp(other.parent, row.parent) != 0 || other.rect.intersects(row.rect))
                    continue;
                QVERIFY2(
                    !control->geometry().intersects(Child<QWidget>(*form, other.name)->geometry()),
                    qPrintable(QStringLiteral("%1 covers %2").arg(row.name, other.name)));
            }
        }
        for (const QLabel* panel : Child<QWidget>(*form, "StatusBar1")->findChildren<QLabel*>())
            QVERIFY2(panel->width() >= panel->sizeHint().width(), qPrintable(panel->text()));
    }

    // The delay's unit, written after the blanks that its field stands on,
    // shows right of the field and short of the speed.
    void delayUnitShowsRightOfItsField_data() { captionsFitAndControlsStayInside_data(); }
    void delayUnitShowsRightOfItsField() {
        QFETCH(QString, locale);
        const std::optional<WindowLanguage> language =
            locale.isEmpty() ? std::nullopt : std::make_optional<WindowLanguage>(QLocale(locale));
        form = MakeForm();
        const auto* label = Child<QLabel>(*form, "Label5");
        const QString text = label->text();
        const int unitLeft = label->x() + label->fontMetrics().horizontalAdvance(
                                              text.left(text.lastIndexOf(u' ') + 1));
        QVERIFY2(unitLeft > Child<QWidget>(*form, "Step")->geometry().right(), qPrintable(text));
        QVERIFY(label->geometry().right() < Child<QWidget>(*form, "Speed")->x());
    }

    void indicatorsFitTheirControls() {
        for (const QAbstractButton* button : form->findChildren<QAbstractButton*>()) {
            const bool radio = qobject_cast<const QRadioButton*>(button);
            if (!radio && !qobject_cast<const QCheckBox*>(button)) continue;
            const QStyle* style = button->style();
            const int height = style->pixelMetric(
                radio ? QStyle::PM_ExclusiveIndicatorHeight : QStyle::PM_IndicatorHeight, nullptr,
                button);
            QVERIFY2(height <= button->height(), qPrintable(ControlOf(button)));
        }
    }

    // Port7Mode stands on the top line of the PortMode frame as its title:
    // right of its caption, inside its own rectangle, the line is hidden.
    void checkBoxOnAFrameLineHidesTheLine() {
        form->show();
        const auto* box = Child<QCheckBox>(*form, "Port7Mode");
        const QImage area = Child<QWidget>(*form, "GroupBox1")->grab().toImage();
        const QColor background = form->palette().color(QPalette::Window);
        for (int x = box->geometry().right() - 4; x <= box->geometry().right(); ++x)
            for (int y = box->y(); y <= box->geometry().bottom(); ++y)
                QCOMPARE(area.pixelColor(x, y), background);
    }

    void statusBar() {
        form->show();
        const auto* bar = Child<QWidget>(*form, "StatusBar1");
        QCOMPARE(bar->geometry(), QRect(0, 467, 314, 19));
        QVERIFY(bar->findChildren<QSizeGrip*>().isEmpty());
        const QList<QLabel*> panels = bar->findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
        QCOMPARE(panels.size(), 4);
        QCOMPARE(StatusTexts(), (QStringList{"Данные :", "00000000", "Статус :", "имитация"}));
        const QList<int> lefts{0, 60, 120, 180};
        const QList<QFrame::Shadow> bevels{QFrame::Raised, QFrame::Sunken, QFrame::Raised,
                                           QFrame::Sunken};
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(panels[i]->x(), lefts[i]);
            QCOMPARE(panels[i]->frameShadow(), bevels[i]);
            QCOMPARE(panels[i]->frameShape(), QFrame::Panel);
            QCOMPARE(panels[i]->alignment(), Qt::AlignCenter);
            QVERIFY(panels[i]->width() >= panels[i]->sizeHint().width());
        }
        QCOMPARE(panels[3]->geometry().right(), bar->width() - 1);
        QVERIFY(panels[0]->geometry().right() < panels[1]->x());
    }

    void statusBarTextsNeverChange() {
        const QStringList texts = StatusTexts();
        QFile file(settingsDir.filePath("bytes.bin"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray::fromHex("0102A5"));
        file.close();
        Child<TFilenameEdit>(*form, "FileName")->setText(file.fileName());
        form->show();
        Click(*form, "LoadBtn");
        QCOMPARE(form->Sequence().ByteCount(), 3);
        QCOMPARE(StatusTexts(), texts);

        AddBytes(*form, {0x5A});
        Click(*form, "NextBtn");
        QCOMPARE(StatusTexts(), texts);

        // The play loop runs inside the click until Stop, which the loop's
        // own event processing delivers.
        QTimer::singleShot(0, form.get(), [this] { Click(*form, "StopBtn"); });
        Click(*form, "ForwardBtn");
        QVERIFY(!form->IsPlaying());
        QCOMPARE(StatusTexts(), texts);

        Child<QLineEdit>(*form, "Port")->setText("300");
        SelectPortMode(*form, 2);
        port.setInput(0x302, 0xC3);
        Click(*form, "CheckBox12");
        QCOMPARE(DataBitsValue(*form), 0xC3);
        QCOMPARE(StatusTexts(), texts);
    }

    void toolTips_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QPoint>("spot");  // within the control, or in the window without one
        QTest::addColumn<QString>("toolTip");
        const QString about;  // the window's own
        const QString portHint = "Номер порта в шестнадцатеричном виде";
        QTest::newRow("list") << "ListBox1" << QPoint(20, 20) << about;
        QTest::newRow("label") << "Label2" << QPoint(3, 6) << about;
        QTest::newRow("label under the delay field") << "Label5" << QPoint(3, 6) << about;
        QTest::newRow("bold label") << "Speed" << QPoint(15, 6) << about;
        QTest::newRow("spin field") << "Step" << QPoint(10, 10) << about;
        QTest::newRow("file-name field") << "FileName" << QPoint(10, 10) << about;
        QTest::newRow("paint area") << "TrafficBox" << QPoint(50, 12) << about;
        // Every panel of the bar opens the record's menu on a right click; the
        // route panel opens the device view on a click, where there is one.
        const QString menuHint =
            "Щелчок правой кнопкой — запись обращений к порту: начать, остановить, сохранить";
        QTest::newRow("status bar") << "StatusBar1" << QPoint(30, 10) << menuHint;
        QTest::newRow("status bar's second panel") << "StatusBar1" << QPoint(90, 10) << menuHint;
        QTest::newRow("status bar's third panel") << "StatusBar1" << QPoint(150, 10) << menuHint;
        QTest::newRow("route panel") << "StatusBar1" << QPoint(240, 10)
                                     << "порты имитируются: нет доступа к портам ввода-вывода\n"
                                        "Щелчок — окно «Устройство»\n" +
                                            menuHint;
        QTest::newRow("radio item") << "PortMode" << QPoint(30, 20) << about;
        QTest::newRow("empty spot of a group") << "" << QPoint(150, 116) << about;
        QTest::newRow("empty spot of the traffic area") << "" << QPoint(150, 458) << about;
        QTest::newRow("port field") << "Port" << QPoint(10, 10) << portHint;
        QTest::newRow("its label") << "Label1" << QPoint(3, 6) << portHint;
        QTest::newRow("Busy") << "Busy" << QPoint(30, 8) << "Параметры в случае LPT-порта";
        QTest::newRow("picture button") << "NextBtn" << QPoint(12, 12) << "Шаг вперёд (Ctrl+.)";
        QTest::newRow("another picture button")
            << "BackwardBtn" << QPoint(12, 12) << "Проиграть назад (Ctrl+Shift+Return)";
        QTest::newRow("push button")
            << "NextCycle" << QPoint(12, 12) << "След-й цикл (Ctrl+PgDown)";
    }
    void toolTips() {
        QFETCH(QString, control);
        QFETCH(QPoint, spot);
        QFETCH(QString, toolTip);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        if (toolTip.isEmpty()) toolTip = form->toolTip();
        const QPoint point = control.isEmpty()
                                 ? spot
                                 : Child<QWidget>(*form, control.toUtf8())->mapTo(form.get(), spot);
        if (!control.isEmpty()) QCOMPARE(ControlOf(form->childAt(point)), control);
        QCOMPARE(ToolTipAt(point), toolTip);
    }

    // Each transport key does what a click of its button does, on a twin
    // window clicked alongside, whichever kind of control has the focus:
    // the list, a spin field, a check box, a text field, a push button.
    // The focused control keeps the focus and what it shows.
    void transportKeysClickTheirButtons_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QKeySequence>("key");
        QTest::newRow("play forward") << "ForwardBtn" << QKeySequence(Qt::CTRL | Qt::Key_Return);
        QTest::newRow("play backward")
            << "BackwardBtn" << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Return);
        QTest::newRow("pause") << "PauseBtn" << QKeySequence(Qt::CTRL | Qt::Key_P);
        QTest::newRow("stop") << "StopBtn" << QKeySequence(Qt::Key_Escape);
        QTest::newRow("step back") << "PrevBtn" << QKeySequence(Qt::CTRL | Qt::Key_Comma);
        QTest::newRow("step forward") << "NextBtn" << QKeySequence(Qt::CTRL | Qt::Key_Period);
        QTest::newRow("previous cycle") << "PrevCycle" << QKeySequence(Qt::CTRL | Qt::Key_PageUp);
        QTest::newRow("next cycle") << "NextCycle" << QKeySequence(Qt::CTRL | Qt::Key_PageDown);
    }
    void transportKeysClickTheirButtons() {
        QFETCH(QString, button);
        QFETCH(QKeySequence, key);
        SimulatedPortIo twinPort;
        const auto twin = MakeFormOn(twinPort, settingsDir.filePath("twin.ini"));
        PrepareForKeys(*form);
        PrepareForKeys(*twin);
        ShowActive(*form);
        for (const char* focus : {"ListBox1", "Step", "Busy", "Port", "PrevCycle"}) {
            auto* control = Child<QWidget>(*form, focus);
            control->setFocus(Qt::TabFocusReason);
            const QString shown = StateOf(control);
            const Effect byKey = EffectOf(
                *form, port, [&] { Press(key); }, [] { Press(Qt::Key_Escape); });
            const Effect byClick = EffectOf(
                *twin, twinPort, [&] { Click(*twin, button); }, [&] { Click(*twin, "StopBtn"); });
            QVERIFY2(byKey == byClick, focus);
            QVERIFY2(!byKey.written.isEmpty() || button == "PauseBtn" || button.endsWith("Cycle"),
                     focus);
            QCOMPARE(QApplication::focusWidget(), control);
            QCOMPARE(StateOf(control), shown);
        }
    }

    // A key clicks its button as the mouse would: not while it is disabled.
    void disabledButtonsKeyDoesNothing_data() { transportKeysClickTheirButtons_data(); }
    void disabledButtonsKeyDoesNothing() {
        QFETCH(QString, button);
        QFETCH(QKeySequence, key);
        PrepareForKeys(*form);
        ShowActive(*form);
        Child<QWidget>(*form, "ListBox1")->setFocus(Qt::TabFocusReason);
        Child<QWidget>(*form, button)->setEnabled(false);
        const Effect effect = EffectOf(
            *form, port, [&] { Press(key); }, [this] { Click(*form, "StopBtn"); });
        QCOMPARE(effect, (Effect{{}, 0, false, false}));
    }

    // The list's keys and the grid's keep what they did; the grid's window
    // takes the transport keys as well.
    void listAndGridKeysStay_data() {
        QTest::addColumn<bool>("grid");
        QTest::addColumn<QKeySequence>("key");
        QTest::addColumn<int>("selected");
        QTest::addColumn<int>("position");  // of the cursor, which starts at 0
        QTest::addColumn<int>("written");   // bytes
        QTest::newRow("list, up") << false << QKeySequence(Qt::Key_Up) << 3 << 0 << 0;
        QTest::newRow("list, left") << false << QKeySequence(Qt::Key_Left) << 3 << 0 << 0;
        QTest::newRow("list, home") << false << QKeySequence(Qt::Key_Home) << 0 << 0 << 0;
        QTest::newRow("list, page up") << false << QKeySequence(Qt::Key_PageUp) << 0 << 0 << 0;
        QTest::newRow("list, ctrl space")
            << false << QKeySequence(Qt::CTRL | Qt::Key_Space) << 4 << 0 << 0;
        QTest::newRow("grid, left") << true << QKeySequence(Qt::Key_Left) << 3 << 0 << 0;
        QTest::newRow("grid, home") << true << QKeySequence(Qt::Key_Home) << 0 << 0 << 0;
        QTest::newRow("grid, shift end")
            << true << QKeySequence(Qt::SHIFT | Qt::Key_End) << 8 << 0 << 0;
        QTest::newRow("grid, step forward")
            << true << QKeySequence(Qt::CTRL | Qt::Key_Period) << 1 << 1 << 1;
        QTest::newRow("grid, next cycle")
            << true << QKeySequence(Qt::CTRL | Qt::Key_PageDown) << 4 << 3 << 0;
    }
    void listAndGridKeysStay() {
        QFETCH(bool, grid);
        QFETCH(QKeySequence, key);
        QFETCH(int, selected);
        QFETCH(int, position);
        QFETCH(int, written);
        PrepareForKeys(*form);
        auto* list = List(*form);
        list->Select(4);
        ShowActive(*form);
        list->setFocus(Qt::TabFocusReason);
        if (grid) {
            Press(QKeySequence(Qt::CTRL | Qt::Key_G));
            auto* window = form->findChild<QWidget*>("GridForm");
            QVERIFY(window);
            ShowActive(*window);
            window->findChild<QWidget*>("PatternGrid")->setFocus(Qt::TabFocusReason);
        }
        QCOMPARE(form->Cursor().Position(), 0);
        port.takeLog();
        Press(key);
        QCOMPARE(list->SelectedIndex(), selected);
        QCOMPARE(form->Cursor().Position(), position);
        QCOMPARE(TakeWritten().size(), written);
    }

    void tabWalksTheAreasInTurn_data() {
        QTest::addColumn<bool>("threaded");
        QTest::addColumn<QStringList>("walk");
        const QStringList settings{"CalibrateBtn", "Step",       "Busy",       "Ack",
                                   "Port",         "CheckBox10", "CheckBox11", "CheckBox12",
                                   "CheckBox13",   "CheckBox14", "CheckBox15", "CheckBox16",
                                   "PortMode",     "Port7Mode"};
        const QStringList control{"FileName",  "ListBox1",  "CheckBox1", "CheckBox2",
                                  "CheckBox3", "CheckBox4", "CheckBox5", "CheckBox6",
                                  "CheckBox7", "CheckBox8", "AddBtn",    "DelBtn",
                                  "ClearBtn",  "LoadBtn",   "SaveBtn",   "ThreadBox"};
        const QStringList rest{"TimerBox", "NBytes", "PrevCycle", "NextCycle", "QuitBtn"};
        QTest::newRow("Sync disabled")
            << false << settings + control + rest + QStringList{"CalibrateBtn"};
        QTest::newRow("Sync enabled") << true
                                      << settings + control + QStringList{"SynchronizeBox"} + rest +
                                             QStringList{"CalibrateBtn"};
    }
    void tabWalksTheAreasInTurn() {
        QFETCH(bool, threaded);
        QFETCH(QStringList, walk);
        Child<QCheckBox>(*form, "ThreadBox")->setChecked(threaded);
        form->show();
        QApplication::setActiveWindow(form.get());
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        Child<QWidget>(*form, "CalibrateBtn")->setFocus(Qt::TabFocusReason);
        QStringList walked{ControlOf(QApplication::focusWidget())};
        for (qsizetype step = 1; step < walk.size(); ++step) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            walked << ControlOf(QApplication::focusWidget());
        }
        QCOMPARE(walked, walk);
    }

    void minimizeAndRestore() {
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        form->showMinimized();
        QVERIFY(form->isMinimized());
        form->showNormal();
        QVERIFY(!form->isMinimized());
        QCOMPARE(form->size(), QSize(314, 486));
    }

    void neitherResizedNorMaximized() {
        form->show();
        form->resize(600, 700);
        QCOMPARE(form->size(), QSize(314, 486));
        form->showMaximized();
        QCOMPARE(form->size(), QSize(314, 486));
        QVERIFY(!(form->windowFlags() & Qt::WindowMaximizeButtonHint));
    }

    // A script's settings go through the controls: each shows the value, and
    // the window's settings follow.
    void scriptSetsThroughTheControls_data() {
        QTest::addColumn<ControlSettings>("changes");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QVariant>("shown");
        const auto row = [](const char* name, auto member, auto value, const char* control,
                            QVariant shown) {
            ControlSettings changes;
            changes.*member = value;
            QTest::newRow(name) << changes << QString::fromLatin1(control) << shown;
        };
        row("port", &ControlSettings::port, QStringLiteral("278"), "Port", QStringLiteral("278"));
        row("step_us", &ControlSettings::stepUs, 2500, "Step", 2500);
        row("cycle_length", &ControlSettings::cycleLength, 4, "NBytes", 4);
        row("busy_test", &ControlSettings::busyTest, true, "Busy", true);
        row("ack_test", &ControlSettings::ackTest, true, "Ack", true);
        row("bank_mode", &ControlSettings::bankMode, true, "Port7Mode", true);
        row("threaded", &ControlSettings::threaded, true, "ThreadBox", true);
        row("threaded ticks Sync", &ControlSettings::threaded, true, "SynchronizeBox", true);
    }
    void scriptSetsThroughTheControls() {
        QFETCH(ControlSettings, changes);
        QFETCH(QString, control);
        QFETCH(QVariant, shown);
        const ControlAnswer answer = form->Control().Set(changes);
        QCOMPARE(answer.error, QString());
        const auto* widget = Child<QWidget>(*form, control);
        const char* property = qobject_cast<const QLineEdit*>(widget)  ? "text"
                               : qobject_cast<const QSpinBox*>(widget) ? "value"
                                                                       : "checked";
        QCOMPARE(widget->property(property), shown);
        const InstrumentSettings& settings = form->Settings();
        QVERIFY(settings.portText == form->Control().PortText());
        QCOMPARE(settings.stepUs, Child<QSpinBox>(*form, "Step")->value());
        QCOMPARE(settings.cycleLength, Child<QSpinBox>(*form, "NBytes")->value());
        QCOMPARE(settings.busy, Child<QCheckBox>(*form, "Busy")->isChecked());
        QCOMPARE(settings.ack, Child<QCheckBox>(*form, "Ack")->isChecked());
        QCOMPARE(settings.bankMode, Child<QCheckBox>(*form, "Port7Mode")->isChecked());
        QCOMPARE(settings.synchronized, Child<QCheckBox>(*form, "SynchronizeBox")->isChecked());
    }

    // A value the window's control would not take refuses the whole request,
    // naming the member: the port given beside it stays as it was.
    void scriptSettingOutOfRangeRefused_data() {
        QTest::addColumn<ControlSettings>("changes");
        QTest::addColumn<QString>("member");
        ControlSettings changes;
        changes.port = QStringLiteral("3BC");
        changes.stepUs = 0;
        QTest::newRow("step_us too small") << changes << "step_us";
        changes.stepUs = 10'000'001;
        QTest::newRow("step_us too large") << changes << "step_us";
        changes.stepUs.reset();
        changes.cycleLength = 0;
        QTest::newRow("cycle_length too small") << changes << "cycle_length";
        changes.cycleLength = 100;
        QTest::newRow("cycle_length too large") << changes << "cycle_length";
        changes.cycleLength.reset();
        changes.synchronized = true;
        QTest::newRow("Sync without Thrd") << changes << "synchronized";
    }
    void scriptSettingOutOfRangeRefused() {
        QFETCH(ControlSettings, changes);
        QFETCH(QString, member);
        const QString port = Child<QLineEdit>(*form, "Port")->text();
        const ControlAnswer answer = form->Control().Set(changes);
        QVERIFY2(answer.error.startsWith(member), qPrintable(answer.error));
        QCOMPARE(Child<QLineEdit>(*form, "Port")->text(), port);
        QCOMPARE(form->Settings().portText, port);
        QVERIFY(messages.isEmpty());
    }

    // The bank's rows are ticked in their own mode, as a user ticks them;
    // the mode the window showed comes back.
    void scriptChoosesTheBanksRows_data() {
        QTest::addColumn<bool>("outputs");
        QTest::addColumn<int>("row");
        QTest::newRow("outputs") << true << int(PortSelection::Setup);
        QTest::newRow("write_to") << false << int(PortSelection::Write);
    }
    void scriptChoosesTheBanksRows() {
        QFETCH(bool, outputs);
        QFETCH(int, row);
        form->Control().Set([] {
            ControlSettings bank;
            bank.port = QStringLiteral("300");
            bank.bankMode = true;
            return bank;
        }());
        SelectPortMode(*form, PortSelection::Read);
        const std::array<bool, PortSelection::kPorts> ports{true,  false, true, true,
                                                            false, false, true};
        ControlSettings changes;
        (outputs ? changes.outputs : changes.writeTo) = ports;
        QCOMPARE(form->Control().Set(changes).error, QString());
        QCOMPARE(Child<TRadioGroup>(*form, "PortMode")->ItemIndex(), int(PortSelection::Read));
        SelectPortMode(*form, row);
        for (int port = 0; port < PortSelection::kPorts; ++port)
            QCOMPARE(
                Child<QCheckBox>(*form, QStringLiteral("CheckBox%1").arg(port + 10))->isChecked(),
                ports[size_t(port)]);
    }

    // Given bytes load as Load loads a file's: the list shows them, one undo
    // gives the sequence before, and a file's name goes into the file field.
    void scriptLoadIsOneUndoStep_data() {
        QTest::addColumn<QString>("file");
        QTest::newRow("bytes") << QString();
        QTest::newRow("file") << QStringLiteral("/tmp/chaser.bin");
    }
    void scriptLoadIsOneUndoStep() {
        QFETCH(QString, file);
        AddBytes(*form, {0x0F});
        const QString field = form->Control().FileName();
        const ControlAnswer answer = form->Control().Load(QByteArray("\x01\x02\x80", 3), file);
        QCOMPARE(answer.error, QString());
        QCOMPARE(answer.members.value("length").toInt(), 3);
        QCOMPARE(answer.members.value("truncated").toBool(), false);
        QCOMPARE(Items(*form), QStringList({"00000001", "00000010", "10000000"}));
        QCOMPARE(form->Control().FileName(), file.isEmpty() ? field : file);
        form->UndoClick();
        QCOMPARE(Bytes(*form), QList<int>{0x0F});
        QVERIFY(messages.isEmpty());
    }

    void scriptLoadTruncatesAsTheByteFile() {
        const ControlAnswer answer =
            form->Control().Load(QByteArray(ByteSequence::kCapacity + 1, '\x05'), {});
        QCOMPARE(answer.members.value("length").toInt(), ByteSequence::kCapacity);
        QCOMPARE(answer.members.value("truncated").toBool(), true);
        QCOMPARE(form->Sequence().ByteCount(), ByteSequence::kCapacity);
    }

    // Steps and cycle moves click the transport buttons: the list selects
    // the byte played, and the port gets it.
    void scriptStepsAsTheButtons_data() {
        QTest::addColumn<QStringList>("moves");
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("cycleStart");
        QTest::addColumn<QList<int>>("written");
        QTest::newRow("forward") << QStringList{"step+"} << 1 << 0 << QList<int>{0x22};
        QTest::newRow("forward twice")
            << QStringList{"step+", "step+"} << 2 << 0 << QList<int>{0x22, 0x33};
        QTest::newRow("back") << QStringList{"step-"} << 2 << 0 << QList<int>{0x33};
        QTest::newRow("next cycle") << QStringList{"cycle+"} << 3 << 3 << QList<int>{};
        QTest::newRow("next cycle, step")
            << QStringList{"cycle+", "step+"} << 4 << 3 << QList<int>{0x55};
        QTest::newRow("previous cycle") << QStringList{"cycle-"} << 6 << 6 << QList<int>{};
    }
    void scriptStepsAsTheButtons() {
        QFETCH(QStringList, moves);
        QFETCH(int, position);
        QFETCH(int, cycleStart);
        QFETCH(QList<int>, written);
        PrepareForKeys(*form);
        TakeWritten();
        ControlAnswer answer;
        for (const QString& move : moves) {
            answer = move.startsWith("step") ? form->Control().Step(move.endsWith('+'))
                                             : form->Control().Cycle(move.endsWith('+'));
            QCOMPARE(answer.error, QString());
        }
        QCOMPARE(form->Cursor().Position(), position);
        QCOMPARE(form->Cursor().CycleStart, cycleStart);
        QCOMPARE(TakeWritten(), written);
        if (moves.last().startsWith("step")) {
            QCOMPARE(answer.members.value("position").toInt(), position);
            QCOMPARE(answer.members.value("byte").toInt(), Bytes(*form).at(position));
            QCOMPARE(List(*form)->SelectedIndex(), position);
        } else {
            QCOMPARE(answer.members.value("cycle_start").toInt(), cycleStart);
        }
    }

    // Play, pause, resume and stop click their buttons; the play begins once
    // the answer is out.
    void scriptPlaysAsTheButtons() {
        PrepareForKeys(*form);
        ControlSettings threaded;
        threaded.threaded = true;
        QCOMPARE(form->Control().Set(threaded).error, QString());
        QCOMPARE(form->Control().Play(true).error, QString());
        QTRY_VERIFY_WITH_TIMEOUT(form->IsPlaying(), kWaitLimitMs);
        QTRY_VERIFY_WITH_TIMEOUT(form->SentCount() > 0, kWaitLimitMs);
        QCOMPARE(form->Control().Pause(true).error, QString());
        QVERIFY(form->IsPaused());
        QCOMPARE(form->Control().Pause(true).error, QStringLiteral("already paused"));
        QCOMPARE(form->Control().Pause(false).error, QString());
        QVERIFY(!form->IsPaused());
        QCOMPARE(form->Control().Pause(false).error, QStringLiteral("not paused"));
        QCOMPARE(form->Control().Stop().error, QString());
        QTRY_VERIFY_WITH_TIMEOUT(!form->IsPlaying(), kWaitLimitMs);
        QCOMPARE(form->Control().Pause(true).error, QStringLiteral("not playing"));
        QVERIFY(messages.isEmpty());
    }

    // A disabled button refuses a script as it refuses the mouse and the key,
    // and says so.
    void scriptRefusedByADisabledButton_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("error");
        QTest::newRow("NextBtn") << "NextBtn"
                                 << "the window's step forward is disabled";
        QTest::newRow("PrevBtn") << "PrevBtn"
                                 << "the window's step back is disabled";
        QTest::newRow("ForwardBtn") << "ForwardBtn"
                                    << "the window's play forward is disabled";
        QTest::newRow("BackwardBtn") << "BackwardBtn"
                                     << "the window's play backward is disabled";
        QTest::newRow("NextCycle") << "NextCycle"
                                   << "the window's next cycle is disabled";
        QTest::newRow("PrevCycle") << "PrevCycle"
                                   << "the window's previous cycle is disabled";
        QTest::newRow("StopBtn") << "StopBtn"
                                 << "the window's stop is disabled";
        QTest::newRow("LoadBtn") << "LoadBtn"
                                 << "the window's load is disabled";
    }
    void scriptRefusedByADisabledButton() {
        QFETCH(QString, button);
        QFETCH(QString, error);
        PrepareForKeys(*form);
        TakeWritten();
        Child<QAbstractButton>(*form, button)->setEnabled(false);
        ControlActions& control = form->Control();
        const std::map<QString, std::function<ControlAnswer()>> verbs{
            {"NextBtn", [&] { return control.Step(true); }},
            {"PrevBtn", [&] { return control.Step(false); }},
            {"ForwardBtn", [&] { return control.Play(true); }},
            {"BackwardBtn", [&] { return control.Play(false); }},
            {"NextCycle", [&] { return control.Cycle(true); }},
            {"PrevCycle", [&] { return control.Cycle(false); }},
            {"StopBtn", [&] { return control.Stop(); }},
            {"LoadBtn", [&] { return control.Load("\x01", {}); }},
        };
        QCOMPARE(verbs.at(button)().error, error);
        QCoreApplication::processEvents();
        QCOMPARE(form->Cursor().Position(), 0);
        QCOMPARE(form->Cursor().CycleStart, 0);
        QCOMPARE(form->Sequence().ByteCount(), 9);
        QVERIFY(!form->IsPlaying());
        QCOMPARE(TakeWritten(), QList<int>{});
        QVERIFY(messages.isEmpty());
    }

    // Recording as the record menu does; what the window would tell in a
    // box is the answer's error, and no box is left on the screen.
    void scriptRecordsAsTheMenu() {
        PrepareForKeys(*form);
        ControlActions& control = form->Control();
        QCOMPARE(control.StopRecording().error, QStringLiteral("not recording"));
        QCOMPARE(control.SaveRecording("x.vcd").error, QStringLiteral("no record to save"));
        QCOMPARE(control.StartRecording(0).error, QStringLiteral("step_ns must be from 1 to "
                                                                 "100000000000"));
        QCOMPARE(control.StartRecording(1000).error, QString());
        QVERIFY(!Child<QAction>(*form, "RecordStartAction")->isEnabled());
        QCOMPARE(control.StartRecording({}).error, QStringLiteral("already recording"));
        QCOMPARE(control.Step(true).error, QString());
        const ControlAnswer stopped = control.StopRecording();
        QCOMPARE(stopped.error, QString());
        QVERIFY(stopped.members.value("accesses").toInteger() > 0);
        QCOMPARE(stopped.members.value("lost").toInteger(), 0);
        QVERIFY(Child<QAction>(*form, "RecordSaveAction")->isEnabled());
        const QString saved = settingsDir.filePath("step.vcd");
        QCOMPARE(control.SaveRecording(saved).members.value("file").toString(), saved);
        QVERIFY(QFile(saved).size() > 0);
        const ControlAnswer refused = control.SaveRecording(settingsDir.filePath("no/step.vcd"));
        QVERIFY2(refused.error.contains("step.vcd"), qPrintable(refused.error));
        QVERIFY(messages.isEmpty());
    }

    // Once shown, the window listens on its socket, names it in its about
    // text, and a client's requests change what it shows.
    void scriptsDriveTheShownWindow_data() {
        QTest::addColumn<QByteArray>("request");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QByteArray>("property");
        QTest::addColumn<QVariant>("shown");
        QTest::newRow("port") << QByteArray(R"({"cmd": "set", "port": "278"})") << "Port"
                              << QByteArray("text") << QVariant("278");
        QTest::newRow("step_us") << QByteArray(R"({"cmd": "set", "step_us": 2500})") << "Step"
                                 << QByteArray("value") << QVariant(2500);
        QTest::newRow("threaded") << QByteArray(R"({"cmd": "set", "threaded": true})")
                                  << "ThreadBox" << QByteArray("checked") << QVariant(true);
        QTest::newRow("load") << QByteArray(R"({"cmd": "load", "bytes": [1, 2, 3]})") << "ListBox1"
                              << QByteArray("count") << QVariant(3);
    }
    void scriptsDriveTheShownWindow() {
        QFETCH(QByteArray, request);
        QFETCH(QString, control);
        QFETCH(QByteArray, property);
        QFETCH(QVariant, shown);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        const QString path = SocketPath();
        QVERIFY2(form->toolTip().endsWith("\nУправление из скриптов: " + path),
                 qPrintable(form->toolTip()));
        QLocalSocket client;
        client.connectToServer(path);
        QVERIFY(client.waitForConnected(kWaitLimitMs));
        client.write(request + '\n');
        QTRY_VERIFY_WITH_TIMEOUT(client.canReadLine(), kWaitLimitMs);
        const QJsonObject reply = QJsonDocument::fromJson(client.readLine()).object();
        QVERIFY2(reply.value("ok").toBool(), reply.value("error").toString().toUtf8());
        const QWidget* widget = Child<QWidget>(*form, control);
        const QVariant value = property == "count" ? QVariant(List(*form)->model()->rowCount())
                                                   : widget->property(property.constData());
        QCOMPARE(value, shown);
        QVERIFY(messages.isEmpty());
    }

    void closingRemovesTheSocket() {
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        const QString path = SocketPath();
        QVERIFY(QFileInfo(path).exists());
        QCOMPARE(QFileInfo(path).permissions() &
                     ~(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser),
                 QFile::Permissions());
        form->close();
        QVERIFY(!QFileInfo(path).exists());
    }

    // Without a place for the socket the window goes on, and its about text
    // says why no script reaches it.
    void aboutTextSaysWhyNoScriptReachesIt() {
        const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
        const auto restore = qScopeGuard([&] { qputenv("XDG_RUNTIME_DIR", runtime); });
        qunsetenv("XDG_RUNTIME_DIR");
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        const QStringList lines = form->toolTip().split('\n');
        QVERIFY2(lines.last().startsWith("Управление из скриптов недоступно: XDG_RUNTIME_DIR"),
                 qPrintable(form->toolTip()));
        QVERIFY(!QFileInfo::exists(SocketPath()));
        QCOMPARE(form->Control().Step(true).error, QString());
        QVERIFY(messages.isEmpty());
    }
};

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
