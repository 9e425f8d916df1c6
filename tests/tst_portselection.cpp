/*
 * Checks how a PortSelection's rows of port flags change when a box is ticked, a port is read or
 * the mode is switched. Each test fills a fresh selection through SetRow, makes one call on it and
 * compares whole rows as Ports lists them, so a stray or lost flag in a compared row fails it. Qt
 * Test runs a test once for every row of the function that has its name with _data added.
 */
#include <QTest>

#include "sevenport/PortSelection.h"

namespace {

// A row as the ports whose flags are set, lowest first.
QList<int> Ports(const PortSelection& selection, int row) {
    QList<int> ports;
    for (int port = 0; port < PortSelection::kPorts; ++port)
        if (selection.Get(row, port)) ports << port;
    return ports;
}

// Only sets flags and clears none, so the row equals `ports` just when it was empty before, as it
// is in a new selection.
void SetRow(PortSelection& selection, int row, const QList<int>& ports) {
    for (int port : ports) selection.Set(row, port, true);
}

}  // namespace

class TestPortSelection : public QObject {
    Q_OBJECT

private slots:
    // Rows 0 and 1 hold what their boxes show; row 2 notes a box only when
    // it is checked.
    void boxes_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QList<int>>("before");
        QTest::addColumn<int>("port");
        QTest::addColumn<bool>("checked");
        QTest::addColumn<bool>("taken");
        QTest::addColumn<QList<int>>("after");
        // The column is declared as int and Qt Test needs the streamed type to match it, so the
        // enumerators are copied to int first.
        const int setup = PortSelection::Setup;
        const int write = PortSelection::Write;
        const int read = PortSelection::Read;
        QTest::newRow("setup, checked")
            << setup << QList<int>{1} << 4 << true << true << QList<int>{1, 4};
        QTest::newRow("setup, cleared")
            << setup << QList<int>{1, 4} << 4 << false << true << QList<int>{1};
        QTest::newRow("write, checked")
            << write << QList<int>{} << 6 << true << true << QList<int>{6};
        QTest::newRow("write, cleared")
            << write << QList<int>{0, 6} << 0 << false << true << QList<int>{6};
        QTest::newRow("read, checked")
            << read << QList<int>{} << 2 << true << true << QList<int>{2};
        // The one case that is not taken: port 2 is unchecked, TakeBox returns false, and row 2
        // still holds {2}.
        QTest::newRow("read, the box read last cleared")
            << read << QList<int>{2} << 2 << false << false << QList<int>{2};
    }
    void boxes() {
        QFETCH(int, mode);
        QFETCH(QList<int>, before);
        QFETCH(int, port);
        QFETCH(bool, checked);
        QFETCH(bool, taken);
        QFETCH(QList<int>, after);
        PortSelection selection;
        SetRow(selection, mode, before);
        QCOMPARE(selection.TakeBox(mode, port, checked), taken);
        QCOMPARE(Ports(selection, mode), after);
        for (int row = 0; row < PortSelection::kRows; ++row)
            if (row != mode) QVERIFY(selection.RowEmpty(row));
    }

    // Reading a port leaves it the only one chosen for reading, and the
    // outputs and the write targets as they were.
    void readAlone_data() {
        QTest::addColumn<QList<int>>("before");
        QTest::addColumn<int>("port");
        QTest::newRow("none chosen") << QList<int>{} << 3;
        QTest::newRow("another chosen") << QList<int>{5} << 2;
        QTest::newRow("the same chosen") << QList<int>{2} << 2;
        // Ports 0 and 2 have to go while 6 stays, so setting the flag of the port read is not
        // enough.
        QTest::newRow("several chosen") << QList<int>{0, 2, 6} << 6;
    }
    void readAlone() {
        QFETCH(QList<int>, before);
        QFETCH(int, port);
        PortSelection selection;
        // Setup and Write start with different sets, so a row that was cleared or copied from the
        // other shows up below.
        SetRow(selection, PortSelection::Setup, {1, 4});
        SetRow(selection, PortSelection::Write, {4});
        SetRow(selection, PortSelection::Read, before);
        selection.ReadAlone(port);
        QCOMPARE(Ports(selection, PortSelection::Read), QList<int>{port});
        // The parentheses keep the comma in {1, 4} from splitting the macro's arguments.
        QCOMPARE(Ports(selection, PortSelection::Setup), (QList<int>{1, 4}));
        QCOMPARE(Ports(selection, PortSelection::Write), QList<int>{4});
    }

    // What each row holds once the boxes switch to `mode`.
    void enterMode_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QList<int>>("writeBefore");
        QTest::addColumn<QList<int>>("readBefore");
        QTest::addColumn<QList<int>>("writeAfter");
        QTest::addColumn<QList<int>>("readAfter");
        const int setup = PortSelection::Setup;
        const int write = PortSelection::Write;
        const int read = PortSelection::Read;
        // An empty Write row is filled from Setup, {1, 4}; the Read row {3} is left alone.
        QTest::newRow("write, first visit: the outputs")
            << write << QList<int>{} << QList<int>{3} << QList<int>{1, 4} << QList<int>{3};
        // Later changes of the outputs do not reach it.
        QTest::newRow("write, chosen before")
            << write << QList<int>{1} << QList<int>{} << QList<int>{1} << QList<int>{};
        // Only the Read row is emptied, {3, 5} to {}; Write keeps {4}.
        QTest::newRow("read: none chosen")
            << read << QList<int>{4} << QList<int>{3, 5} << QList<int>{4} << QList<int>{};
        // The Write row is empty here too, yet it stays so: the copy belongs to entering Write
        // mode.
        QTest::newRow("setup changes no row")
            << setup << QList<int>{} << QList<int>{3} << QList<int>{} << QList<int>{3};
    }
    void enterMode() {
        QFETCH(int, mode);
        QFETCH(QList<int>, writeBefore);
        QFETCH(QList<int>, readBefore);
        QFETCH(QList<int>, writeAfter);
        QFETCH(QList<int>, readAfter);
        PortSelection selection;
        SetRow(selection, PortSelection::Setup, {1, 4});
        SetRow(selection, PortSelection::Write, writeBefore);
        SetRow(selection, PortSelection::Read, readBefore);
        selection.EnterMode(mode);
        QCOMPARE(Ports(selection, PortSelection::Setup), (QList<int>{1, 4}));
        QCOMPARE(Ports(selection, PortSelection::Write), writeAfter);
        QCOMPARE(Ports(selection, PortSelection::Read), readAfter);
    }
};

QTEST_APPLESS_MAIN(TestPortSelection)
#include "tst_portselection.moc"
