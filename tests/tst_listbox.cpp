#include <QLineEdit>
#include <QListView>
#include <QStringListModel>
#include <QStyledItemDelegate>
#include <QTest>

#include "app/ListBox.h"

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

}  // namespace

class TestListBox : public QObject {
    Q_OBJECT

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
};

QTEST_MAIN(TestListBox)
#include "tst_listbox.moc"
