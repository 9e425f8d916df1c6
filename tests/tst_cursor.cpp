#include <QTest>
#include <thread>

#include "playback/Cursor.h"
#include "playback/StepSelection.h"
#include "sequence/BitText.h"
#include "sequence/SequenceModel.h"

class TestCursor : public QObject {
    Q_OBJECT

private slots:
    // Each letter is a step: F forward, B back; the list gives the offsets
    // played.
    void steps_data() {
        QTest::addColumn<int>("cycleLength");
        QTest::addColumn<int>("offset");
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QList<int>>("offsets");
        QTest::newRow("length 1 forward") << 1 << 0 << "FFF" << QList<int>{0, 0, 0};
        QTest::newRow("length 1 back") << 1 << 0 << "BBB" << QList<int>{0, 0, 0};
        QTest::newRow("length 4 forward wraps") << 4 << 2 << "FFFF" << QList<int>{3, 0, 1, 2};
        QTest::newRow("length 4 back wraps") << 4 << 1 << "BBBB" << QList<int>{0, 3, 2, 1};
        QTest::newRow("lowered, forward jumps home") << 3 << 7 << "FFFF" << QList<int>{0, 1, 2, 0};
        QTest::newRow("lowered, back walks down")
            << 3 << 7 << "BBBBBBBBBB" << QList<int>{6, 5, 4, 3, 2, 1, 0, 2, 1, 0};
        QTest::newRow("mixed") << 4 << 0 << "FFBBB" << QList<int>{1, 2, 1, 0, 3};
    }
    void steps() {
        QFETCH(int, cycleLength);
        QFETCH(int, offset);
        QFETCH(QString, steps);
        QFETCH(QList<int>, offsets);
        PlaybackCursor cursor{0, offset};
        QList<int> played;
        for (QChar step : steps) {
            if (step == u'F')
                cursor.Forward(cycleLength);
            else
                cursor.Back(cycleLength);
            played << cursor.CycleOffset;
        }
        QCOMPARE(played, offsets);
    }

    // N next cycle, P previous cycle; the list gives CycleStart after each.
    void cycles_data() {
        QTest::addColumn<int>("byteCount");
        QTest::addColumn<int>("cycleLength");
        QTest::addColumn<int>("start");
        QTest::addColumn<QString>("moves");
        QTest::addColumn<QList<int>>("starts");
        QTest::newRow("7 bytes, next from 0") << 7 << 3 << 0 << "NN" << QList<int>{3, 0};
        QTest::newRow("7 bytes, next from 1") << 7 << 3 << 1 << "NN" << QList<int>{4, 0};
        QTest::newRow("7 bytes, previous from 0") << 7 << 3 << 0 << "PPP" << QList<int>{4, 1, 4};
        QTest::newRow("6 bytes, next") << 6 << 3 << 0 << "NNN" << QList<int>{3, 0, 3};
        QTest::newRow("6 bytes, previous") << 6 << 3 << 0 << "PPP" << QList<int>{3, 0, 3};
        QTest::newRow("length 1 walks every byte")
            << 3 << 1 << 0 << "NNNP" << QList<int>{1, 2, 0, 2};
        QTest::newRow("empty, previous") << 0 << 3 << 0 << "P" << QList<int>{-3};
        QTest::newRow("empty, next") << 0 << 3 << 0 << "N" << QList<int>{0};
        QTest::newRow("shorter than a cycle") << 2 << 3 << 0 << "PN" << QList<int>{-1, 0};
    }
    void cycles() {
        QFETCH(int, byteCount);
        QFETCH(int, cycleLength);
        QFETCH(int, start);
        QFETCH(QString, moves);
        QFETCH(QList<int>, starts);
        PlaybackCursor cursor{start, 2};
        QList<int> seen;
        for (QChar move : moves) {
            if (move == u'N')
                cursor.NextCycle(cycleLength, byteCount);
            else
                cursor.PrevCycle(cycleLength, byteCount);
            seen << cursor.CycleStart;
        }
        QCOMPARE(seen, starts);
        QCOMPARE(cursor.CycleOffset, 2);
    }

    // A sequence of three bytes.
    void selectionAfterAStep_data() {
        QTest::addColumn<bool>("running");
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("item");
        const auto row = [](const char* name, bool running, int position, StepSelection expected) {
            QTest::newRow(name) << running << position << int(expected.What())
                                << (expected.What() == StepSelection::Kind::Select ? expected.Item()
                                                                                   : -1);
        };
        row("stopped, first", false, 0, StepSelection::Select(0));
        row("stopped, last", false, 2, StepSelection::Select(2));
        row("stopped, past the end", false, 3, StepSelection::Clear());
        row("stopped, below 0", false, -1, StepSelection::Clear());
        row("running", true, 1, StepSelection::Keep());
        row("running, past the end", true, 3, StepSelection::Keep());
    }
    void selectionAfterAStep() {
        QFETCH(bool, running);
        QFETCH(int, position);
        QFETCH(int, kind);
        QFETCH(int, item);
        ByteSequence sequence;
        sequence.Append(std::array<uint8_t, 3>{1, 2, 3});
        const StepSelection selection = StepSelection::AfterPlaying(position, sequence, running);
        QCOMPARE(int(selection.What()), kind);
        if (selection.What() == StepSelection::Kind::Select) QCOMPARE(selection.Item(), item);
    }

    // Edits handed the held lock go through, another thread's wait.
    void heldSequenceTakesItsOwnEditsOnly() {
        SequenceModel model;
        model.Append(0);
        std::thread other;
        {
            const auto held = model.Hold();
            model.Set(held, 0, 0x5A);
            other = std::thread([&model] { model.Set(0, 0x11); });
            model.Set(held, 0, 0xA5);
            QCOMPARE(model.Bytes().At(0), 0xA5);
        }
        other.join();
        QCOMPARE(model.Bytes().At(0), 0x11);
    }

    void bitTexts_data() {
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("bits");
        QTest::newRow("0") << 0 << "00000000";
        QTest::newRow("5A") << 0x5A << "01011010";
        QTest::newRow("A5") << 0xA5 << "10100101";
        QTest::newRow("FF") << 0xFF << "11111111";
        QTest::newRow("1") << 1 << "00000001";
    }
    void bitTexts() {
        QFETCH(int, value);
        QFETCH(QString, bits);
        QCOMPARE(ByteToBits(uint8_t(value)), bits);
        QCOMPARE(int(BitsToByte(bits)), value);
    }

    void modelFollowsTheBuffer() {
        SequenceModel model;
        model.Append(0x5A);
        QCOMPARE(model.AppendAll(QByteArray("\x01\x02\x03", 3)), 3);
        model.RemoveAt(1);
        model.Set(0, 0xFF);
        QCOMPARE(model.rowCount(), 3);
        QCOMPARE(model.Bytes().ByteCount(), 3);
        const QStringList expected{"11111111", "00000010", "00000011"};
        for (int row = 0; row < 3; ++row)
            QCOMPARE(model.data(model.index(row), Qt::DisplayRole).toString(), expected[row]);
    }

    void modelStopsAtCapacity() {
        SequenceModel model;
        const QByteArray many(ByteSequence::kCapacity + 10, '\x07');
        QCOMPARE(model.AppendAll(many), ByteSequence::kCapacity);
        QVERIFY(model.Bytes().Full());
        QCOMPARE(model.rowCount(), ByteSequence::kCapacity);
        QCOMPARE(model.AppendAll(many), 0);
        QCOMPARE(model.Bytes().At(ByteSequence::kCapacity - 1), 7);
    }
};

QTEST_APPLESS_MAIN(TestCursor)
#include "tst_cursor.moc"
