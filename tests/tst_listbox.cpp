#include <QLineEdit>
#include <QListView>
#include <QScreen>
#include <QScrollBar>
#include <QStringListModel>
#include <QStyledItemDelegate>
#include <QTest>

#include "FormFixture.h"
#include "app/controls/FileNameEdit.h"
#include "app/controls/ListBox.h"

namespace {

constexpr int kLineHeight = 13;

// The item view's own drawing of the same rows, at the list box's line
// height: what the list box's painting must look like.
class LineDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return {QStyledItemDelegate::sizeHint(option, index).width(), kLineHeight};
    }
};

QStringList BitTexts() {
    QStringList texts;
    for (int value :
         {0x00, 0x01, 0x5A, 0xA5, 0x80, 0xFF, 0x0F, 0xF0, 0x33, 0xCC, 0x3C, 0xC3, 0x99, 0x66})
        texts << QString::number(value, 2).rightJustified(8, u'0');
    return texts;
}

// The view in a window beside a line edit that holds the focus unless the
// view is to have it: a window shown alone gives its only view the focus.
template <class View>
QImage Painted(View& view, QStringListModel& model, int selectedRow, bool focused, bool enabled) {
    QWidget window;
    QLineEdit edit(&window);
    view.setParent(&window);
    view.setModel(&model);
    view.setGeometry(0, 30, 135, 170);
    view.setEnabled(enabled);
    window.resize(135, 200);
    window.show();
    if (!QTest::qWaitForWindowActive(&window)) return {};
    (focused ? static_cast<QWidget&>(view) : edit).setFocus();
    if (selectedRow >= 0)
        view.selectionModel()->setCurrentIndex(model.index(selectedRow, 0),
                                               QItemSelectionModel::ClearAndSelect);
    const QImage image = view.viewport()->grab().toImage();
    view.setParent(nullptr);
    return image;
}

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget& widget) { widget.installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
};

// What the window shows where the widget is, as it was last flushed: a
// repaint left out where one was due leaves it behind the widget's state.
QImage Shown(QWidget& widget) {
    const QPoint place = widget.mapTo(widget.window(), QPoint(0, 0));
    return widget.screen()
        ->grabWindow(widget.window()->winId(), place.x(), place.y(), widget.width(),
                     widget.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

QImage Rendered(QWidget& widget) {
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

}  // namespace

class TestListBox : public QObject, FormFixture {
    Q_OBJECT

    static void ClickRow(TListBox& list, int row, Qt::MouseButton button) {
        const QRect rect = list.visualRect(list.model()->index(row, 0));
        QTest::mouseClick(list.viewport(), button, {}, rect.center());
    }

private slots:
    void rowsLookAsTheItemViewDrawsThem_data() {
        QTest::addColumn<int>("selectedRow");
        QTest::addColumn<bool>("focused");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QFont>("font");
        // The window's own font, and one whose line is taller than a row.
        for (const QFont& font : {QFont("Liberation Sans", 8), QFont("Liberation Sans", 10)}) {
            const QByteArray size = QByteArray::number(font.pointSize()) + " pt";
            QTest::addRow("%s, nothing selected", size.data()) << -1 << false << true << font;
            QTest::addRow("%s, selected, no focus", size.data()) << 3 << false << true << font;
            QTest::addRow("%s, selected with focus", size.data()) << 3 << true << true << font;
            QTest::addRow("%s, first row selected with focus", size.data())
                << 0 << true << true << font;
            QTest::addRow("%s, disabled, selected", size.data()) << 5 << false << false << font;
        }
    }
    void rowsLookAsTheItemViewDrawsThem() {
        QFETCH(int, selectedRow);
        QFETCH(bool, focused);
        QFETCH(bool, enabled);
        QFETCH(QFont, font);
        QStringListModel model(BitTexts());
        QListView reference;
        reference.setFont(font);
        reference.setUniformItemSizes(true);
        reference.setItemDelegate(new LineDelegate(&reference));
        reference.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        const QImage expected = Painted(reference, model, selectedRow, focused, enabled);
        TListBox list;
        list.setFont(font);
        const QImage painted = Painted(list, model, selectedRow, focused, enabled);
        QVERIFY(!expected.isNull());
        QCOMPARE(painted, expected);
    }

    // On a long list a row more or less moves nothing the scroll bar shows,
    // and it is not repainted; a change it shows is, and the screen shows
    // each state as the scroll bar would draw it afresh.
    void scrollBarRepaintsOnlyWhatItShows_data() {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<bool>("repainted");
        QTest::newRow("a row added at the end, shown") << "append" << false;
        QTest::newRow("the first row removed") << "remove first" << false;
        QTest::newRow("scrolled to the top") << "top" << true;
        QTest::newRow("scrolled to the middle") << "middle" << true;
        QTest::newRow("the list cut to a few rows") << "cut" << true;
    }
    void scrollBarRepaintsOnlyWhatItShows() {
        QFETCH(QString, edit);
        QFETCH(bool, repainted);
        QStringListModel model(QStringList(100000, QStringLiteral("01011010")));
        TListBox list;
        list.setModel(&model);
        list.resize(135, 170);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        list.Select(model.rowCount() - 1);
        QCoreApplication::processEvents();
        QScrollBar& bar = *list.verticalScrollBar();
        PaintCounter counter(bar);
        if (edit == "append") {
            model.insertRows(model.rowCount(), 1);
            list.Select(model.rowCount() - 1);
        } else if (edit == "remove first") {
            model.removeRows(0, 1);
        } else if (edit == "top") {
            list.Select(0);
        } else if (edit == "middle") {
            list.Select(model.rowCount() / 2);
        } else {
            model.removeRows(20, model.rowCount() - 20);
        }
        QCoreApplication::processEvents();
        QCOMPARE(counter.paints > 0, repainted);
        QCOMPARE(Shown(bar), Rendered(bar));
    }

    // In the window, as a classic list of one column: only the left button
    // selects, and Left and Right move as Up and Down, the boxes showing the
    // bits of the item reached as for any selection by the user.
    void userMovesInTheWindow_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("selected");
        const int none = 0;
        QTest::newRow("Down") << int(Qt::Key_Down) << none << 2;
        QTest::newRow("Right") << int(Qt::Key_Right) << none << 2;
        QTest::newRow("Up") << int(Qt::Key_Up) << none << 0;
        QTest::newRow("Left") << int(Qt::Key_Left) << none << 0;
        QTest::newRow("left click on another item") << none << int(Qt::LeftButton) << 3;
        QTest::newRow("right click on another item") << none << int(Qt::RightButton) << 1;
        QTest::newRow("middle click on another item") << none << int(Qt::MiddleButton) << 1;
    }
    void userMovesInTheWindow() {
        QFETCH(int, key);
        QFETCH(int, button);
        QFETCH(int, selected);
        const auto form = MakeForm();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        AddBytes(*form, {0x01, 0x5A, 0xA5, 0x0F});
        TListBox& list = *List(*form);
        ClickRow(list, 1, Qt::LeftButton);
        QCOMPARE(DataBitsValue(*form), 0x5A);
        if (key)
            QTest::keyClick(&list, Qt::Key(key));
        else
            ClickRow(list, 3, Qt::MouseButton(button));
        QCOMPARE(list.SelectedIndex(), selected);
        QCOMPARE(DataBitsValue(*form), Bytes(*form)[selected]);
        QCOMPARE(Bytes(*form), (QList<int>{0x01, 0x5A, 0xA5, 0x0F}));
        QVERIFY(messages.isEmpty());
    }

    // A picture taken right after a Load shows the list as the user then
    // sees it, with the scroll bar that its rows call for.
    void pictureOfALoadedSequenceShowsItsScrollBar() {
        const auto form = MakeForm();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        const QString path = settingsDir.filePath(QStringLiteral("sequence.bin"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.write(QByteArray(40, 0x5A)) == 40);
        file.close();
        Child<TFilenameEdit>(*form, "FileName")->setText(path);
        TListBox& list = *List(*form);
        Click(*form, "LoadBtn");
        const QImage pictured = Picture(list).toImage();
        QVERIFY(QTest::qWaitFor([&] { return list.verticalScrollBar()->isVisible(); }));
        QCOMPARE(pictured, list.grab().toImage());
    }
};

QTEST_MAIN(TestListBox)
#include "tst_listbox.moc"
