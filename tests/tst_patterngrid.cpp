#include <QAction>
#include <QClipboard>
#include <QFile>
#include <QScreen>
#include <QScrollBar>
#include <QToolBar>
#include <algorithm>
#include <functional>

#include "FormFixture.h"
#include "app/GridForm.h"
#include "app/controls/FileNameEdit.h"
#include "app/controls/PatternGrid.h"
#include "sequence/BitText.h"
#include "texts/Texts.h"

using Change = std::function<void()>;
Q_DECLARE_METATYPE(Change)

// The pattern grid and the undo, driven through the main window and the grid
// as a user would.
class TestPatternGrid : public QObject, FormFixture {
    Q_OBJECT

    std::unique_ptr<TForm1> form;
    QTemporaryDir folder;

    // Null while the main form has no such child, which is why GridOpen tests it first. Grid does
    // not, so it may be called only when the grid form exists.
    TGridForm* GridForm() const { return form->findChild<TGridForm*>(QStringLiteral("GridForm")); }
    bool GridOpen() const { return GridForm() && GridForm()->isVisible(); }
    TPatternGrid* Grid() const { return GridForm()->Grid(); }

    QAction* Action(QWidget& window, Texts::Text text) const {
        for (QAction* action : window.actions())
            if (action->text() == QString::fromUtf8(text.source)) return action;
        return nullptr;
    }
    // The list's context menu holds it, and its shortcut opens it too.
    TGridForm* OpenGrid() {
        QAction* open = Action(*List(*form), Texts::kGridOpen);
        if (!open) return nullptr;
        if (open->shortcut() != QKeySequence(Qt::CTRL | Qt::Key_G)) return nullptr;
        open->trigger();
        return GridForm();
    }
    QPoint Cell(int32_t column, int bit) const {
        const GridGeometry& geometry = Grid()->Geometry();
        return {int(geometry.ColumnX(column)) + 1, (7 - bit) * geometry.rowHeight + 1};
    }
    // In the strip under the cells.
    QPoint Strip(int32_t column) const {
        const GridGeometry& geometry = Grid()->Geometry();
        return {int(geometry.ColumnX(column)) + 1, geometry.CellsHeight() + 1};
    }
    void Press(const QKeySequence& keys) { QTest::keySequence(form.get(), keys); }
    void ClickItem(int row, Qt::KeyboardModifiers modifiers = {}) {
        TListBox* list = List(*form);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers,
                          list->visualRect(list->model()->index(row, 0)).center());
    }
    // Through the file-name field and Load, as a user loads a file.
    void Load(const QByteArray& contents) {
        const QString name = folder.filePath("loaded.bin");
        QFile file(name);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(contents);
        file.close();
        Child<TFilenameEdit>(*form, "FileName")->setText(name);
        Click(*form, "LoadBtn");
    }

private slots:
    void init() {
        messages.clear();
        form = MakeForm();
        form->show();
        // Shortcuts reach a window only while it is active, so key presses sent earlier could be
        // lost.
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
    }
    void cleanup() { form.reset(); }

    // Each edit, from the main window or the grid, is undone to the bytes
    // before it and redone to the bytes after it.
    void everyEditUndoesAndRedoes() {
        QVERIFY(OpenGrid());
        QList<QList<int>> states{Bytes(*form)};
        const auto edit = [&](const std::function<void()>& action) {
            action();
            states << Bytes(*form);
        };
        edit([&] { Click(*form, "AddBtn"); });
        edit([&] { DataBit(*form, 7)->click(); });
        edit([&] { Click(*form, "AddBtn"); });
        edit([&] { DataBit(*form, 0)->click(); });
        edit([&] { Click(*form, "AddBtn"); });
        edit([&] { Click(*form, "DelBtn"); });
        edit([&] { Load(QByteArray::fromHex("A55A0001")); });
        edit([&] { QTest::mouseClick(Grid()->viewport(), Qt::LeftButton, {}, Cell(2, 4)); });
        edit([&] {
            QTest::mousePress(Grid()->viewport(), Qt::LeftButton, {}, Cell(0, 0));
            QTest::mouseMove(Grid()->viewport(), Cell(3, 0));
            QTest::mouseRelease(Grid()->viewport(), Qt::LeftButton, {}, Cell(3, 0));
        });
        edit([&] { Action(*GridForm(), Texts::kGridInvert)->trigger(); });
        edit([&] { Click(*form, "ClearBtn"); });
        // A new item takes no bits from the boxes; a box stores all eight.
        const QList<QList<int>> expected{{},
                                         {0},
                                         {1},
                                         {1, 0},
                                         {1, 0x81},
                                         {1, 0x81, 0},
                                         {1, 0x81},
                                         {0xA5, 0x5A, 0x00, 0x01},
                                         {0xA5, 0x5A, 0x10, 0x01},
                                         {0xA4, 0x5A, 0x10, 0x00},
                                         {0x5B, 0x5A, 0x10, 0x00},
                                         {}};
        QCOMPARE(states, expected);
        QVERIFY(messages.isEmpty());

        for (qsizetype i = states.size() - 1; i > 0; --i) {
            Press(QKeySequence(Qt::CTRL | Qt::Key_Z));
            QCOMPARE(Bytes(*form), states[i - 1]);
        }
        Press(QKeySequence(Qt::CTRL | Qt::Key_Z));
        QCOMPARE(Bytes(*form), states.front());
        for (qsizetype i = 1; i < states.size(); ++i) {
            Press(i % 2 ? QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)
                        : QKeySequence(Qt::CTRL | Qt::Key_Y));
            QCOMPARE(Bytes(*form), states[i]);
        }
        // The boxes show the item after an undo or a redo, and showing it is
        // no edit: the redo stays.
        Press(QKeySequence(Qt::CTRL | Qt::Key_Z));
        Press(QKeySequence(Qt::CTRL | Qt::Key_Z));
        ClickItem(0);
        QCOMPARE(DataBitsValue(*form), 0xA4);
        Press(QKeySequence(Qt::CTRL | Qt::Key_Y));
        QCOMPARE(DataBitsValue(*form), 0x5B);
        Press(QKeySequence(Qt::CTRL | Qt::Key_Y));
        QCOMPARE(Bytes(*form), QList<int>{});
    }

    void currentItemIsCurrentColumn() {
        AddBytes(*form, {0x01, 0x02, 0x04});
        QVERIFY(OpenGrid());
        QCOMPARE(Grid()->Selection().first, 2);
        List(*form)->Select(0);
        QCOMPARE(Grid()->Selection().first, 0);
        QCOMPARE(Grid()->Selection().count, 1);
        // A click in the strip under the cells picks a column.
        QTest::mouseClick(Grid()->viewport(), Qt::LeftButton, {}, Strip(1));
        QCOMPARE(List(*form)->SelectedIndex(), 1);
        QCOMPARE(DataBitsValue(*form), 0x02);
        QCOMPARE(Bytes(*form), (QList<int>{1, 2, 4}));
    }

    // Every way the list's current item changes, from item 5 of 01 … 08
    // with the grid open: the grid's current column is that item, or none.
    void currentColumnFollowsTheList_data() {
        QTest::addColumn<Change>("change");
        QTest::addColumn<int>("item");
        QTest::newRow("click on an item") << Change([this] { ClickItem(3); }) << 3;
        QTest::newRow("click on another item") << Change([this] {
            ClickItem(3);
            ClickItem(6);
        }) << 6;
        QTest::newRow("Down") << Change([this] {
            List(*form)->setFocus();
            QTest::keyClick(List(*form), Qt::Key_Down);
        }) << 6;
        QTest::newRow("Home") << Change([this] {
            List(*form)->setFocus();
            QTest::keyClick(List(*form), Qt::Key_Home);
        }) << 0;
        QTest::newRow("Load") << Change([this] { Load(QByteArray::fromHex("010203")); }) << -1;
        QTest::newRow("Add") << Change([this] { Click(*form, "AddBtn"); }) << 8;
        QTest::newRow("Delete of the last item") << Change([this] {
            List(*form)->Select(7);
            Click(*form, "DelBtn");
        }) << 6;
        QTest::newRow("Clear") << Change([this] { Click(*form, "ClearBtn"); }) << -1;
        QTest::newRow("a step") << Change([this] { Click(*form, "NextBtn"); }) << 0;
        QTest::newRow("undo of a Delete before the item") << Change([this] {
            List(*form)->Select(2);
            Click(*form, "DelBtn");
            List(*form)->Select(5);
            Press(QKeySequence(Qt::CTRL | Qt::Key_Z));
        }) << 6;
    }
    void currentColumnFollowsTheList() {
        QFETCH(Change, change);
        QFETCH(int, item);
        AddBytes(*form, {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08});
        List(*form)->Select(5);
        QVERIFY(OpenGrid());
        QCOMPARE(Grid()->Current(), std::optional<int32_t>(5));
        change();
        QCOMPARE(List(*form)->SelectedIndex(), item);
        QCOMPARE(Grid()->Current(), item < 0 ? std::nullopt : std::optional<int32_t>(item));
        QVERIFY(messages.isEmpty());
    }

    // An edit of the list's current item made in the grid shows in the bit
    // boxes at once, so that a box's store then changes that one bit of the
    // byte as the grid left it, from item 6 of 01 … 08.
    void gridEditsOfTheItemShowInTheBoxes_data() {
        QTest::addColumn<Change>("edit");
        QTest::newRow("a painted cell") << Change(
            [this] { QTest::mouseClick(Grid()->viewport(), Qt::LeftButton, {}, Cell(5, 0)); });
        QTest::newRow("Invert") << Change(
            [this] { Action(*GridForm(), Texts::kGridInvert)->trigger(); });
        QTest::newRow("Shift left")
            << Change([this] { Action(*GridForm(), Texts::kGridShiftLeft)->trigger(); });
    }
    void gridEditsOfTheItemShowInTheBoxes() {
        QFETCH(Change, edit);
        AddBytes(*form, {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08});
        ClickItem(5);
        QCOMPARE(DataBitsValue(*form), 0x06);
        QVERIFY(OpenGrid());
        edit();
        const int edited = Bytes(*form)[5];
        QVERIFY(edited != 0x06);
        QCOMPARE(DataBitsValue(*form), edited);
        QCOMPARE(int(BitsToByte(Items(*form)[5])), edited);
        DataBit(*form, 0)->click();
        QCOMPARE(Bytes(*form)[5], edited ^ 0x80);
        QVERIFY(messages.isEmpty());
    }

    // A range picked with Shift starts at the list's current item.
    void shiftClickSelectsFromTheListsItem() {
        QVERIFY(OpenGrid());
        Load(QByteArray::fromHex("010203040506"));
        ClickItem(2);
        QTest::mouseClick(Grid()->viewport(), Qt::LeftButton, Qt::ShiftModifier, Strip(4));
        Action(*GridForm(), Texts::kGridDelete)->trigger();
        QCOMPARE(Bytes(*form), (QList<int>{0x01, 0x02, 0x06}));
    }

    void pasteTakesHexTextAndRefusesJunk() {
        AddBytes(*form, {0x01, 0x02});
        QVERIFY(OpenGrid());
        QApplication::clipboard()->setText(QStringLiteral("0F, F0 AA"));
        Action(*GridForm(), Texts::kGridPaste)->trigger();
        QCOMPARE(Bytes(*form), (QList<int>{0x01, 0x0F, 0xF0, 0xAA}));
        QApplication::clipboard()->setText(QStringLiteral("0F F0 AAA"));
        Action(*GridForm(), Texts::kGridInsertAfter)->trigger();
        QCOMPARE(messages, QStringList{QString::fromUtf8(Texts::kPasteNoBytes.source)});
        QCOMPARE(Bytes(*form), (QList<int>{0x01, 0x0F, 0xF0, 0xAA}));
        List(*form)->Select(0);
        Action(*GridForm(), Texts::kGridCopy)->trigger();
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("01"));
        Action(*GridForm(), Texts::kGridInsertAfter)->trigger();
        QCOMPARE(Bytes(*form), (QList<int>{0x01, 0x01, 0x0F, 0xF0, 0xAA}));
    }

    // Its own section, with its place; the main window's keeps exactly what
    // it kept.
    void openAndPlaceAreRememberedInASectionOfItsOwn() {
        OpenGrid()->setGeometry(40, 50, 500, 240);
        // The main window closes while the grid is still open, which is what saves Open=True.
        // Destroying the form before the file is read makes sure its writing is over.
        QVERIFY(form->close());
        form.reset();
        QFile file(SettingsFile());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray saved = file.readAll();
        QVERIFY2(saved.endsWith("Port_Text=378\n\n[TGridForm]\nOpen=True\nBounds=40,50,500,240\n"),
                 saved.constData());
        file.close();

        // Starts from the file just saved, so the grid has to come back by itself at the stored
        // place.
        form = MakeFormKeepingSettings();
        form->show();
        QTRY_VERIFY(GridOpen());
        QCOMPARE(GridForm()->geometry(), QRect(40, 50, 500, 240));
        // Closing the grid before the main window turns the entry to Open=False, but its bounds
        // are still kept for the next opening.
        GridForm()->close();
        QVERIFY(form->close());
        form.reset();
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll().endsWith("[TGridForm]\nOpen=False\nBounds=40,50,500,240\n"));
    }

    // Whatever numbers the file holds, the grid's window opens with its title
    // bar on a screen and no larger than that screen, and no sum of a place
    // and a size runs out of range.
    void hostileBoundsLandOnAScreen_data() {
        QTest::addColumn<QString>("bounds");
        QTest::newRow("largest numbers") << "2147483647,2147483647,2147483647,2147483647";
        QTest::newRow("smallest numbers") << "-2147483648,-2147483648,-2147483648,-2147483648";
        QTest::newRow("smallest place, largest size")
            << "-2147483648,-2147483648,2147483647,2147483647";
        QTest::newRow("largest size around the screen") << "-8388300,-8388300,16777215,16777215";
        QTest::newRow("huge negative") << "-1000000000,-1000000000,500,240";
        QTest::newRow("zero size") << "40,50,0,0";
        QTest::newRow("negative size") << "40,50,-500,-240";
    }
    void hostileBoundsLandOnAScreen() {
        QFETCH(QString, bounds);
        form.reset();
        QFile file(SettingsFile());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(("[TGridForm]\nOpen=True\nBounds=" + bounds + "\n").toUtf8());
        file.close();
        form = MakeFormKeepingSettings();
        form->show();
        QTRY_VERIFY(GridOpen());
        const QRect placed = GridForm()->geometry();
        const QRect frame = GridForm()->frameGeometry();
        const QRect titleBar(frame.topLeft(), QSize(frame.width(), 1));
        const QList<QScreen*> screens = QGuiApplication::screens();
        QVERIFY2(std::any_of(screens.begin(), screens.end(),
                             [&](const QScreen* s) {
                                 return s->geometry().intersects(titleBar) &&
                                        s->geometry().size().expandedTo(placed.size()) ==
                                            s->geometry().size();
                             }),
                 qPrintable(QStringLiteral("%1,%2 %3x%4")
                                .arg(placed.left())
                                .arg(placed.top())
                                .arg(placed.width())
                                .arg(placed.height())));
    }

    void neverOpenedLeavesNoTrace() {
        // Not even Open=False may be written for a grid that was never shown.
        QVERIFY(form->close());
        form.reset();
        QFile file(SettingsFile());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(!file.readAll().contains("TGridForm"));
    }

    // At the size it first opens at, and at any width from the one both
    // tool bars need on, the tool bars show every action, none behind an
    // extension: side by side where both fit, else in two rows.
    void everyActionShows_data() {
        QTest::addColumn<int>("widthPastBoth");
        QTest::addColumn<bool>("oneRow");
        QTest::newRow("first size") << 0 << false;
        QTest::newRow("just wide enough for both") << 0 << true;
        QTest::newRow("a pixel short of both") << -1 << false;
        QTest::newRow("wider than both") << 200 << true;
    }
    void everyActionShows() {
        QFETCH(int, widthPastBoth);
        QFETCH(bool, oneRow);
        QVERIFY(OpenGrid());
        QVERIFY(QTest::qWaitForWindowExposed(GridForm()));
        const QList<QToolBar*> bars = GridForm()->findChildren<QToolBar*>();
        QCOMPARE(bars.size(), 2);
        const int both = bars[0]->sizeHint().width() + bars[1]->sizeHint().width();
        if (QByteArray(QTest::currentDataTag()) != "first size")
            GridForm()->resize(both + widthPastBoth, GridForm()->height());
        else
            oneRow = GridForm()->width() >= both;
        QTRY_COMPARE(bars[0]->y() == bars[1]->y(), oneRow);
        qsizetype shown = 0;
        for (const QToolBar* bar : bars) {
            for (QAction* action : bar->actions())
                if (!action->isSeparator()) {
                    QTRY_VERIFY2(bar->widgetForAction(action)->isVisible(),
                                 qPrintable(action->text()));
                    ++shown;
                }
            const auto* extension =
                bar->findChild<QWidget*>(QStringLiteral("qt_toolbar_ext_button"));
            QVERIFY(!extension || !extension->isVisible());
        }
        // The history's two, eight edits, the zoom's two.
        QCOMPARE(shown, 12);
    }

    // However high the window, the rows fill it up to the most a row
    // takes, and the current column's mark keeps to its strip.
    void cellsFollowTheWindowsHeight_data() {
        QTest::addColumn<int>("height");
        QTest::newRow("first size") << 0;
        QTest::newRow("higher") << 360;
        QTest::newRow("higher than the rows take") << 900;
        QTest::newRow("lower") << 100;
    }
    void cellsFollowTheWindowsHeight() {
        QFETCH(int, height);
        AddBytes(*form, {0x01, 0x02, 0x04});
        QVERIFY(OpenGrid());
        if (height > 0) GridForm()->resize(GridForm()->width(), height);
        QWidget* cells = Grid()->viewport();
        const auto fills = [&] {
            const GridGeometry& geometry = Grid()->Geometry();
            const int rest = cells->height() - geometry.Height();
            return rest >= 0 && (rest < GridGeometry::kRows ||
                                 geometry.rowHeight == GridGeometry::kMostRowHeight);
        };
        QTRY_VERIFY(fills());
        const GridGeometry& geometry = Grid()->Geometry();
        const QImage picture = cells->grab().toImage();
        const int x = int(geometry.ColumnX(2)) + 1;
        QCOMPARE(picture.pixel(x, geometry.CellsHeight() + 1),
                 GridForm()->palette().color(QPalette::Highlight).rgb());
        for (int y = geometry.Height(); y < picture.height(); ++y)
            QVERIFY2(picture.pixel(x, y) != picture.pixel(x, geometry.CellsHeight() + 1),
                     qPrintable(QStringLiteral("row %1 of %2").arg(y).arg(picture.height())));
    }

    // Under a dark palette the cells that are off, the ground past the
    // sequence's end and the strips are dark.
    void darkPaletteGivesADarkGrid() {
        AddBytes(*form, {0x00, 0x00});
        QVERIFY(OpenGrid());
        QPalette dark;
        dark.setColor(QPalette::Window, QColor(0x35, 0x35, 0x35));
        dark.setColor(QPalette::WindowText, Qt::white);
        dark.setColor(QPalette::Base, QColor(0x2a, 0x2a, 0x2a));
        dark.setColor(QPalette::Text, Qt::white);
        dark.setColor(QPalette::Highlight, QColor(0x2a, 0x82, 0xda));
        GridForm()->setPalette(dark);
        GridForm()->Sample();
        const GridGeometry& geometry = Grid()->Geometry();
        const QImage picture = Grid()->viewport()->grab().toImage();
        const int past = int(geometry.ColumnX(3)) + 1;
        const QList<QPoint> ground{Cell(0, 3) + QPoint(1, 1),
                                   {past, 1},
                                   {past, geometry.CellsHeight() + 1},
                                   {past, picture.height() - 1}};
        for (const QPoint& point : ground)
            QVERIFY2(qGray(picture.pixel(point)) < 96,
                     qPrintable(QStringLiteral("%1, %2: %3")
                                    .arg(point.x())
                                    .arg(point.y())
                                    .arg(QColor(picture.pixel(point)).name())));
    }

    // A label beside each row, left of the cells, and numbers under the
    // cells; a click on a label flips no cell.
    void rowsAndColumnsAreLabelled() {
        Load(QByteArray(200, '\x00'));
        QVERIFY(OpenGrid());
        Grid()->horizontalScrollBar()->setValue(10);
        GridForm()->Sample();
        const GridGeometry& geometry = Grid()->Geometry();
        const QImage picture = Grid()->viewport()->grab().toImage();
        // Whether the part of the picture holds anything but its ground.
        const auto marked = [&](const QRect& part) {
            const QRgb ground = picture.pixel(part.topLeft());
            for (int y = part.top(); y <= part.bottom(); ++y)
                for (int x = part.left(); x <= part.right(); ++x)
                    if (picture.pixel(x, y) != ground) return true;
            return false;
        };
        // The cells' left edge: the labels' strip lies left of it.
        const int labels = int(geometry.ColumnX(geometry.firstColumn));
        QVERIFY(labels > 0);
        for (int row = 0; row < GridGeometry::kRows; ++row)
            QVERIFY2(marked({0, row * geometry.rowHeight, labels, geometry.rowHeight}),
                     qPrintable(QString::number(row)));
        const int numbersTop = geometry.CellsHeight() + geometry.markHeight;
        QVERIFY(geometry.Height() > numbersTop);
        QVERIFY(
            marked({labels, numbersTop, picture.width() - labels, geometry.Height() - numbersTop}));
        QTest::mouseClick(Grid()->viewport(), Qt::LeftButton, {}, QPoint(1, 1));
        QCOMPARE(Bytes(*form), QList<int>(200, 0));
    }

    // A whole buffer at a pixel a column scrolls to its end.
    void wholeBufferScrollsAtOnePixel() {
        QVERIFY(OpenGrid());
        Load(QByteArray(ByteSequence::kCapacity, '\x01'));
        Grid()->SetColumnWidth(1);
        auto* bar = Grid()->horizontalScrollBar();
        QCOMPARE(bar->maximum(), ByteSequence::kCapacity -
                                     Grid()->Geometry().CellsWidth(Grid()->viewport()->width()));
        bar->setValue(bar->maximum());
        QCOMPARE(Grid()->Geometry().ColumnAt(Grid()->viewport()->width() - 1),
                 ByteSequence::kCapacity - 1);
    }
};

// Widgets and the clipboard need a full application object, which this macro creates.
QTEST_MAIN(TestPatternGrid)
#include "tst_patterngrid.moc"
