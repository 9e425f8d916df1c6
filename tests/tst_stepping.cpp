#include <QSpinBox>

#include "FormFixture.h"

class TestStepping : public QObject, FormFixture {
    Q_OBJECT

    std::unique_ptr<TForm1> form;

    void SetCycleLength(int length) { Child<QSpinBox>(*form, "NBytes")->setValue(length); }
    void Steps(const char* button, int count) {
        for (int i = 0; i < count; ++i) Click(*form, button);
    }

private slots:
    void init() {
        messages.clear();
        port.setRefused(false);
        form = MakeForm();
        port.takeLog();
    }
    void cleanup() { form.reset(); }

    void stepsOnAnEmptySequenceDoNothing() {
        const uint32_t sent = form->SentCount();
        Steps("NextBtn", 2);
        Steps("PrevBtn", 3);
        QVERIFY(port.takeLog().empty());
        QCOMPARE(form->SentCount(), sent);
        QCOMPARE(form->Cursor().CycleOffset, 0);
        QCOMPARE(List(*form)->SelectedIndex(), -1);
    }

    // With a cycle longer than one byte a step would move the offset, if it
    // moved anything.
    void stepsOnAnEmptySequenceKeepTheCursor_data() {
        QTest::addColumn<QString>("button");
        QTest::newRow("forward") << "NextBtn";
        QTest::newRow("back") << "PrevBtn";
    }
    void stepsOnAnEmptySequenceKeepTheCursor() {
        QFETCH(QString, button);
        SetCycleLength(3);
        Steps(button.toUtf8(), 2);
        QCOMPARE(form->Cursor().CycleOffset, 0);
        QVERIFY(port.takeLog().empty());
        AddBytes(*form, {0x11, 0x22, 0x33});
        port.takeLog();
        Click(*form, "NextBtn");
        QCOMPARE(form->Cursor().CycleOffset, 1);
        QCOMPARE(TakeWritten(), QList<int>{0x22});
    }

    // Twelve bytes 10h..1Bh walked in cycles of four.
    void cycleWalk_data() {
        QTest::addColumn<int>("nextCycles");
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QList<int>>("written");
        QTest::newRow("third cycle, forward") << 2 << "FFFF" << QList<int>{0x19, 0x1A, 0x1B, 0x18};
        QTest::newRow("third cycle, back") << 2 << "BB" << QList<int>{0x1B, 0x1A};
        QTest::newRow("wraps to the first cycle") << 3 << "F" << QList<int>{0x11};
        QTest::newRow("previous from the start") << -1 << "F" << QList<int>{0x19};
    }
    void cycleWalk() {
        QFETCH(int, nextCycles);
        QFETCH(QString, steps);
        QFETCH(QList<int>, written);
        for (uint8_t value = 0x10; value < 0x1C; ++value) AddBytes(*form, {value});
        SetCycleLength(4);
        if (nextCycles < 0) Click(*form, "PrevCycle");
        Steps("NextCycle", nextCycles);
        port.takeLog();
        const uint32_t sent = form->SentCount();
        for (QChar step : steps) Click(*form, step == u'F' ? "NextBtn" : "PrevBtn");
        QCOMPARE(TakeWritten(), written);
        QCOMPARE(form->SentCount() - sent, uint32_t(written.size()));
        const PlaybackCursor cursor = form->Cursor();
        QCOMPARE(List(*form)->SelectedIndex(), cursor.Position());
    }

    void loweredCycleLength() {
        for (uint8_t value = 0; value < 8; ++value) AddBytes(*form, {value});
        SetCycleLength(8);
        Steps("NextBtn", 7);
        QCOMPARE(form->Cursor().CycleOffset, 7);
        SetCycleLength(3);
        port.takeLog();
        Steps("PrevBtn", 2);
        Steps("NextBtn", 2);
        QCOMPARE(TakeWritten(), (QList<int>{6, 5, 0, 1}));
    }

    void stepSelectsThePlayedItemAndKeepsTheBoxes() {
        AddBytes(*form, {0x01, 0x02, 0x03});
        SetDataBits(*form, 0x03);
        Click(*form, "NextCycle");
        Click(*form, "NextBtn");
        QCOMPARE(List(*form)->SelectedIndex(), 1);
        QCOMPARE(DataBitsValue(*form), 0x03);
        QCOMPARE(Bytes(*form), (QList<int>{0x01, 0x02, 0x03}));
    }

    // Past the end or before the start of the sequence nothing is written
    // and nothing selected; the cursor moves on all the same.
    void positionsOutsideTheSequence_data() {
        QTest::addColumn<int>("cycleLength");
        QTest::addColumn<bool>("previousCycle");
        QTest::addColumn<QList<int>>("selected");
        QTest::addColumn<QList<int>>("written");
        QTest::newRow("cycle longer than the sequence")
            << 5 << false << QList<int>{1, 2, -1, -1, 0} << QList<int>{0x0B, 0x0C, 0x0A};
        QTest::newRow("cycle starting before the sequence")
            << 5 << true << QList<int>{-1, 0, 1, 2, -1} << QList<int>{0x0A, 0x0B, 0x0C};
    }
    void positionsOutsideTheSequence() {
        QFETCH(int, cycleLength);
        QFETCH(bool, previousCycle);
        QFETCH(QList<int>, selected);
        QFETCH(QList<int>, written);
        AddBytes(*form, {0x0A, 0x0B, 0x0C});
        SetCycleLength(cycleLength);
        if (previousCycle) Click(*form, "PrevCycle");
        port.takeLog();
        QList<int> seen;
        for (int step = 0; step < selected.size(); ++step) {
            Click(*form, "NextBtn");
            seen << List(*form)->SelectedIndex();
        }
        QCOMPARE(seen, selected);
        QCOMPARE(TakeWritten(), written);
    }

    void clearedSequenceWritesNothing() {
        AddBytes(*form, {0x0A, 0x0B});
        Click(*form, "ClearBtn");
        port.takeLog();
        Click(*form, "NextBtn");
        QVERIFY(port.takeLog().empty());
    }

    void stopWritesZero() {
        AddBytes(*form, {0x0A});
        Click(*form, "NextBtn");
        port.takeLog();
        const uint32_t sent = form->SentCount();
        const PlaybackCursor cursor = form->Cursor();
        Click(*form, "StopBtn");
        QCOMPARE(TakeWritten(), QList<int>{0});
        QCOMPARE(form->SentCount(), sent + 1);
        QVERIFY(!form->IsPlaying());
        QCOMPARE(form->Cursor().Position(), cursor.Position());
        QCOMPARE(List(*form)->SelectedIndex(), 0);
    }

    void refusedPort() {
        AddBytes(*form, {0x0A, 0x0B});
        Click(*form, "NextCycle");
        port.setRefused(true);
        Click(*form, "NextBtn");
        QVERIFY(messages.isEmpty());
        QCOMPARE(form->Cursor().Position(), 1);
        Click(*form, "StopBtn");
        QCOMPARE(messages, QStringList{"No access to I/O port 379h: Operation not permitted"});
        QVERIFY(!form->IsPlaying());
    }

    void pauseToggles() {
        QVERIFY(!form->IsPaused());
        Click(*form, "PauseBtn");
        QVERIFY(form->IsPaused());
        Click(*form, "PauseBtn");
        QVERIFY(!form->IsPaused());
        QVERIFY(port.takeLog().empty());
    }
};

QTEST_MAIN(TestStepping)
#include "tst_stepping.moc"
