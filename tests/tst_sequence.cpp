/*
 * Drives the window's byte list with simulated button, mouse and key events and checks that the
 * item texts, the stored bytes and the data boxes agree. A fresh window is built and shown for
 * each test and destroyed after it; AddBytes fills the list, ClickItem selects as a user does, and
 * Items, Bytes and DataBitsValue read the result back. Most cases turn on one distinction: a
 * selection by the user loads the boxes from the item, while a selection by the program leaves
 * them alone, and the next box click stores all the boxes into whatever item is selected.
 */
#include <QSignalSpy>
#include <QSpinBox>

#include "FormFixture.h"
#include "sequence/BitText.h"

class TestSequence : public QObject, FormFixture {
    Q_OBJECT

    std::unique_ptr<TForm1> form;

    // Clicks the centre of the row's rectangle in the viewport, so the selection goes through the
    // list's own mouse handling. Calling Select instead would test the program's selection, which
    // leaves the boxes as they are.
    void ClickItem(int row) {
        TListBox* list = List(*form);
        const QRect rect = list->visualRect(list->model()->index(row, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    }

private slots:
    void init() {
        messages.clear();
        form = MakeForm();
        form->show();
        // The list's item rectangles are used as mouse targets, so the window has to be laid out
        // and on the screen before a test clicks.
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    }
    void cleanup() { form.reset(); }

    void addOnEmptySequence() {
        Click(*form, "AddBtn");
        QCOMPARE(Items(*form), QStringList{"00000000"});
        QCOMPARE(Bytes(*form), QList<int>{0});
        QCOMPARE(List(*form)->SelectedIndex(), 0);
        QCOMPARE(DataBitsValue(*form), 0);
    }

    // The new item starts as 00000000 although the boxes still show 0xA5; only the next box click
    // stores them. DataBit 7 is the lowest bit, so that click turns 0xA5 into 0xA4, and the whole
    // value goes into the new item.
    void newByteTakesTheBitsShown() {
        AddBytes(*form, {0xA5});
        Click(*form, "AddBtn");
        QCOMPARE(DataBitsValue(*form), 0xA5);
        QCOMPARE(Items(*form), (QStringList{"10100101", "00000000"}));
        DataBit(*form, 7)->click();
        QCOMPARE(Items(*form), (QStringList{"10100101", "10100100"}));
        QCOMPARE(Bytes(*form), (QList<int>{0xA5, 0xA4}));
        QVERIFY(messages.isEmpty());
    }

    void userSelectionShowsTheBits() {
        AddBytes(*form, {0x5A, 0x0F});
        ClickItem(0);
        QCOMPARE(DataBitsValue(*form), 0x5A);
        QCOMPARE(Bytes(*form), (QList<int>{0x5A, 0x0F}));

        // The arrow keys select as a click does.
        QTest::keyClick(List(*form), Qt::Key_Down);
        QCOMPARE(List(*form)->SelectedIndex(), 1);
        QCOMPARE(DataBitsValue(*form), 0x0F);
        QTest::keyClick(List(*form), Qt::Key_Up);
        QCOMPARE(DataBitsValue(*form), 0x5A);
        QCOMPARE(Items(*form), (QStringList{"01011010", "00001111"}));
    }

    // Showing an item sets the boxes without storing them: the model hears of
    // no byte, and an undo still undoes the user's last box click.
    void showingAnItemStoresNothing_data() {
        QTest::addColumn<QString>("gesture");
        QTest::newRow("click") << "click";
        QTest::newRow("arrow key") << "arrow key";
    }
    void showingAnItemStoresNothing() {
        QFETCH(QString, gesture);
        AddBytes(*form, {0x5A, 0x0F});
        // The spy is attached after AddBytes, whose own box clicks change the model, so it counts
        // only what the gesture causes.
        QSignalSpy stored(List(*form)->model(), &QAbstractItemModel::dataChanged);
        if (gesture == "click")
            ClickItem(0);
        else
            QTest::keyClick(List(*form), Qt::Key_Up);
        QCOMPARE(DataBitsValue(*form), 0x5A);
        QCOMPARE(stored.count(), 0);
        // The last box click made while adding set the lowest bit, 0x0E to 0x0F. If showing item 0
        // had been recorded as an edit, this undo would take that back instead and item 1 would
        // stay 0x0F.
        QVERIFY(qobject_cast<SequenceModel*>(List(*form)->model())->Undo());
        QCOMPARE(Bytes(*form), (QList<int>{0x5A, 0x0E}));
    }

    void clickOnTheSelectedItemShowsItAgain() {
        AddBytes(*form, {0x5A, 0x0F});
        ClickItem(0);
        Click(*form, "PrevCycle");  // the cycle of one byte moves to the last byte
        Click(*form, "NextBtn");    // the program selects item 1; the boxes stay
        QCOMPARE(List(*form)->SelectedIndex(), 1);
        QCOMPARE(DataBitsValue(*form), 0x5A);
        ClickItem(1);
        QCOMPARE(DataBitsValue(*form), 0x0F);
    }

    // After a deletion the selection keeps its row, moves up by one if that row was the last, and
    // becomes -1 when the list is empty.
    void deleteSelected_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("selected");
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<int>("selectedAfter");
        QTest::newRow("middle") << 3 << 1 << QStringList{"00000001", "00000011"} << 1;
        QTest::newRow("last") << 3 << 2 << QStringList{"00000001", "00000010"} << 1;
        QTest::newRow("first") << 3 << 0 << QStringList{"00000010", "00000011"} << 0;
        QTest::newRow("only") << 1 << 0 << QStringList{} << -1;
    }
    void deleteSelected() {
        QFETCH(int, count);
        QFETCH(int, selected);
        QFETCH(QStringList, items);
        QFETCH(int, selectedAfter);
        // The items get the values 1 to count, each different, so the remaining texts tell which
        // one was removed.
        for (int value = 1; value <= count; ++value) AddBytes(*form, {uint8_t(value)});
        ClickItem(selected);
        const int bits = DataBitsValue(*form);
        Click(*form, "DelBtn");
        QCOMPARE(Items(*form), items);
        QCOMPARE(form->Sequence().ByteCount(), items.size());
        for (int i = 0; i < items.size(); ++i) QCOMPARE(Bytes(*form)[i], int(BitsToByte(items[i])));
        QCOMPARE(List(*form)->SelectedIndex(), selectedAfter);
        // The deletion selects another item by program, so the boxes keep the bits of the deleted
        // one.
        QCOMPARE(DataBitsValue(*form), bits);
    }

    void deleteWithoutSelectionDoesNothing() {
        Click(*form, "DelBtn");
        QVERIFY(Items(*form).isEmpty());
        AddBytes(*form, {1, 2});
        // Adding leaves the last item selected, so the selection is taken away by program to reach
        // the state under test.
        List(*form)->Select(-1);
        Click(*form, "DelBtn");
        QCOMPARE(Items(*form).size(), 2);
    }

    void boxClickWithoutSelectionStoresIntoTheFirstItem() {
        AddBytes(*form, {1, 2});
        List(*form)->Select(-1);
        DataBit(*form, 0)->click();
        QCOMPARE(List(*form)->SelectedIndex(), 0);
        // The boxes still show 2 from the byte added last. DataBit 0 is the highest bit, 0x80, so
        // the click makes 0x82, which replaces the 1 in item 0.
        QCOMPARE(Bytes(*form), (QList<int>{0x82, 2}));
    }

    void clearThenBoxClickAsksForAByte() {
        AddBytes(*form, {0x11});
        Click(*form, "ClearBtn");
        QVERIFY(Items(*form).isEmpty());
        QCOMPARE(form->Sequence().ByteCount(), 0);
        DataBit(*form, 0)->click();
        QCOMPARE(messages, QStringList{"Необходимо добавить хотя бы один байт !"});
        // The click is refused for storing only: the box was off in 0x11 and stays on, while the
        // list stays empty.
        QVERIFY(DataBit(*form, 0)->isChecked());
        QVERIFY(Items(*form).isEmpty());
    }

    void programSelectionLeavesTheBoxes() {
        AddBytes(*form, {0x01, 0x02, 0x03});
        ClickItem(0);
        Click(*form, "NextCycle");
        Click(*form, "NextBtn");
        QCOMPARE(List(*form)->SelectedIndex(), 1);
        QCOMPARE(DataBitsValue(*form), 0x01);
        // The next box click stores all boxes into the newly selected item.
        DataBit(*form, 0)->click();
        // The boxes held 0x01 from item 0, and the click adds 0x80. Item 1 becomes 0x81, and
        // nothing of its former 0x02 is left.
        QCOMPARE(Bytes(*form), (QList<int>{0x01, 0x81, 0x03}));
    }

    // Only a Load or an empty list leaves nothing selected; with nothing
    // selected the next box click would store into item 0.
    void userCannotClearTheSelection_data() {
        QTest::addColumn<QString>("gesture");
        QTest::newRow("Ctrl+click on the selected item") << "ctrl-click";
        QTest::newRow("Ctrl+Space") << "ctrl-space";
        QTest::newRow("click below the items") << "click-below";
    }
    void userCannotClearTheSelection() {
        QFETCH(QString, gesture);
        AddBytes(*form, {0x01, 0x02, 0x03});
        ClickItem(1);
        TListBox* list = List(*form);
        const QRect item = list->visualRect(list->model()->index(1, 0));
        if (gesture == "ctrl-click")
            QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier, item.center());
        else if (gesture == "ctrl-space")
            QTest::keyClick(list, Qt::Key_Space, Qt::ControlModifier);
        else
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                              QPoint(item.center().x(), list->viewport()->height() - 3));
        QCOMPARE(list->SelectedIndex(), 1);
        DataBit(*form, 7)->click();
        // Item 1 goes from 0x02 to 0x03. Had the gesture cleared the selection, the click would
        // have changed item 0 instead.
        QCOMPARE(Bytes(*form), (QList<int>{0x01, 0x03, 0x03}));
    }
};

QTEST_MAIN(TestSequence)
#include "tst_sequence.moc"
