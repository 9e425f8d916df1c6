#include <QTest>
#include <map>

#include "grid/GridGeometry.h"
#include "grid/GridPicture.h"
#include "sequence/ClipboardBytes.h"
#include "sequence/HexText.h"
#include "sequence/RangeEdits.h"
#include "sequence/SequenceModel.h"
#include "texts/Texts.h"

namespace {

QByteArray Hex(const char* text) {
    return QByteArray::fromHex(text);
}

QByteArray Contents(const SequenceModel& model) {
    const auto bytes = model.Bytes().Bytes();
    return {reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size())};
}

// One edit of the grid in words: "flip 2 7" flips bit 7 of column 2, "drag
// 0 3 5" paints bit 0 of columns 3..5 as one drag from column 3, "load
// A0B1" puts those bytes in place of the whole sequence as a Load does, the
// rest name a range edit and its range, "paste 1 2 A0B1" with bytes in hex.
void Run(SequenceModel& model, const QString& edit) {
    const QStringList words = edit.split(u' ');
    const auto number = [&](int i) { return words[i].toInt(); };
    const QString& what = words[0];
    if (what == u"flip") return FlipBit(model, number(1), number(2));
    if (what == u"load") return model.Load(Hex(qPrintable(words.value(1))));
    if (what == u"drag") {
        const SequenceModel::Step step(model);
        const bool on = !(model.Bytes().At(number(2)) & (1 << number(1)));
        for (int column = number(2); column <= number(3); ++column)
            SetBit(model, column, number(1), on);
        return;
    }
    const ColumnRange range{number(1), number(2)};
    if (what == u"delete") return DeleteRange(model, range);
    if (what == u"cut") return DeleteRange(model, range);
    if (what == u"paste") QVERIFY(PasteOver(model, range, Hex(qPrintable(words[3]))).isEmpty());
    if (what == u"insert") QVERIFY(InsertAfter(model, range, Hex(qPrintable(words[3]))).isEmpty());
    if (what == u"invert") InvertRange(model, range);
    if (what == u"left") ShiftRangeLeft(model, range);
    if (what == u"right") ShiftRangeRight(model, range);
}

// Colours that tell every part of the picture apart.
GridLook Look() {
    return {{.on = 0xffd02020,
             .off = 0xffffffff,
             .onSelected = 0xff802060,
             .offSelected = 0xffb8d0f0,
             .line = 0xffc0c0c0,
             .empty = 0xffe8e8e8,
             .current = 0xff2060d0,
             .played = 0xff20a040,
             .text = 0xff000000},
            QFont()};
}

}  // namespace

class TestPatternEdits : public QObject {
    Q_OBJECT

private slots:
    void editsUndoAndRedo_data() {
        QTest::addColumn<QByteArray>("start");
        QTest::addColumn<QStringList>("edits");
        QTest::addColumn<QByteArray>("end");
        QTest::newRow("flip") << Hex("000000") << QStringList{"flip 1 7", "flip 1 0", "flip 2 3"}
                              << Hex("008108");
        QTest::newRow("flip back") << Hex("01") << QStringList{"flip 0 0", "flip 0 0"} << Hex("01");
        QTest::newRow("drag paints to the first cell's new value")
            << Hex("00010001") << QStringList{"drag 0 0 3"} << Hex("01010101");
        QTest::newRow("drag clears")
            << Hex("01010001") << QStringList{"drag 0 1 3"} << Hex("01000000");
        QTest::newRow("delete") << Hex("0102030405") << QStringList{"delete 1 3"} << Hex("0105");
        QTest::newRow("cut all") << Hex("010203") << QStringList{"cut 0 3"} << QByteArray();
        QTest::newRow("paste longer")
            << Hex("010203") << QStringList{"paste 1 1 AABBCC"} << Hex("01AABBCC03");
        QTest::newRow("paste shorter")
            << Hex("0102030405") << QStringList{"paste 0 4 FF"} << Hex("FF05");
        QTest::newRow("paste on empty")
            << QByteArray() << QStringList{"paste 0 0 1234"} << Hex("1234");
        QTest::newRow("insert after")
            << Hex("010203") << QStringList{"insert 0 2 EEEE"} << Hex("0102EEEE03");
        QTest::newRow("invert") << Hex("00F05A01") << QStringList{"invert 1 2"} << Hex("000FA501");
        QTest::newRow("shift left drops bit 7")
            << Hex("81C003") << QStringList{"left 0 3"} << Hex("028006");
        QTest::newRow("shift right drops bit 0")
            << Hex("81C003") << QStringList{"right 0 2"} << Hex("406003");
        QTest::newRow("load") << Hex("010203") << QStringList{"load A0B1"} << Hex("A0B1");
        QTest::newRow("load of nothing") << Hex("010203") << QStringList{"load"} << QByteArray();
        QTest::newRow("loads between edits")
            << Hex("0102") << QStringList{"flip 0 7",      "load 00F0FF", "invert 1 1", "load 5A",
                                          "insert 0 1 C3", "load 0A0B",   "flip 1 0"}
            << Hex("0A0A");
        QTest::newRow("mixed") << Hex("00000000")
                               << QStringList{"drag 7 0 3",    "invert 2 2", "delete 0 1",
                                              "insert 2 1 0F", "flip 0 0",   "left 3 1",
                                              "paste 1 2 55"}
                               << Hex("81551E");
    }
    void editsUndoAndRedo() {
        QFETCH(QByteArray, start);
        QFETCH(QStringList, edits);
        QFETCH(QByteArray, end);
        SequenceModel model;
        model.AppendAll(start);
        while (model.Undo()) {
        }
        QCOMPARE(Contents(model), QByteArray());
        while (model.Redo()) {
        }
        QCOMPARE(Contents(model), start);
        for (const QString& edit : edits) Run(model, edit);
        QCOMPARE(Contents(model), end);
        for (int undone = 0; undone < edits.size(); ++undone) QVERIFY(model.Undo());
        QCOMPARE(Contents(model), start);
        for (int redone = 0; redone < edits.size(); ++redone) QVERIFY(model.Redo());
        QCOMPARE(Contents(model), end);
        QVERIFY(!model.Redo());
        // The list follows each of them.
        QCOMPARE(model.rowCount(), end.size());
    }

    void newEditDropsTheRedo() {
        SequenceModel model;
        model.Append(1);
        model.Append(2);
        QVERIFY(model.Undo());
        model.Append(3);
        QVERIFY(!model.CanRedo());
        QCOMPARE(Contents(model), Hex("0103"));
    }

    // A byte set and set back within one step leaves nothing to undo.
    void stepThatEndsAsItStartedIsNoEdit() {
        SequenceModel model;
        model.Append(0x5A);
        model.Append(0x00);
        QVERIFY(model.Undo());
        {
            const SequenceModel::Step step(model);
            model.Set(0, 0x5B);
            model.Set(0, 0x7B);
            model.Set(0, 0x5A);
        }
        QVERIFY(model.CanRedo());
        QVERIFY(model.Undo());
        QCOMPARE(Contents(model), QByteArray());
    }

    // 16 bytes a step and the bytes it replaced, with room for the vectors
    // to grow: a flip 17 bytes. The fill replaced no byte.
    void historyGrowsByTheEditsNotTheBuffer() {
        SequenceModel model;
        model.AppendAll(QByteArray(ByteSequence::kCapacity, '\0'));
        constexpr int kFlips = 100000;
        for (int i = 0; i < kFlips; ++i) FlipBit(model, i, i % 8);
        QVERIFY2(model.HistoryBytes() <= 2 * (kFlips + 1) * 17,
                 qPrintable(QString::number(model.HistoryBytes())));
        for (int i = 0; i < kFlips; ++i) QVERIFY(model.Undo());
        QCOMPARE(Contents(model), QByteArray(ByteSequence::kCapacity, '\0'));
    }

    void hexText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("blanks") << "01 02 FF" << true << Hex("0102FF");
        QTest::newRow("commas") << "01,02,ff" << true << Hex("0102FF");
        QTest::newRow("comma and blanks") << " 1 , a\t,B0 " << true << Hex("010AB0");
        QTest::newRow("lines") << "01 02\n03\r\n04\n" << true << Hex("01020304");
        QTest::newRow("one") << "7" << true << Hex("07");
        QTest::newRow("empty") << "" << false << QByteArray();
        QTest::newRow("blanks only") << "  \n" << false << QByteArray();
        QTest::newRow("three digits") << "123" << false << QByteArray();
        QTest::newRow("no separator") << "0102" << false << QByteArray();
        QTest::newRow("not hex") << "01 0G" << false << QByteArray();
        QTest::newRow("prefix") << "0x01" << false << QByteArray();
        QTest::newRow("two commas") << "01,,02" << false << QByteArray();
        QTest::newRow("leading comma") << ",01" << false << QByteArray();
        QTest::newRow("trailing comma") << "01," << false << QByteArray();
        QTest::newRow("words") << "hello" << false << QByteArray();
    }
    void hexText() {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(QByteArray, bytes);
        const std::optional<QByteArray> read = BytesFromHexText(text);
        QCOMPARE(read.has_value(), valid);
        if (valid) QCOMPARE(*read, bytes);
    }

    void hexPaste_data() {
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        const QString noBytes = QString::fromUtf8(Texts::kPasteNoBytes.source);
        const auto tooLong = [](int length) {
            return QString::fromUtf8(Texts::kPasteTooLong.source)
                .arg(length)
                .arg(ByteSequence::kCapacity);
        };
        QTest::newRow("fits") << 4 << 1 << 2 << "01 02 FF" << QString();
        QTest::newRow("junk") << 4 << 1 << 2 << "01 02 FFF" << noBytes;
        QTest::newRow("nothing") << 4 << 0 << 0 << "" << noBytes;
        QTest::newRow("fills the buffer")
            << ByteSequence::kCapacity - 1 << 5 << 1 << "01 02" << QString();
        QTest::newRow("one more than fits") << ByteSequence::kCapacity - 1 << 5 << 0 << "01 02"
                                            << tooLong(ByteSequence::kCapacity + 1);
        QTest::newRow("a buffer and one over an empty range")
            << 0 << 0 << 0 << QString("00 ").repeated(ByteSequence::kCapacity + 1)
            << tooLong(ByteSequence::kCapacity + 1);
    }
    void hexPaste() {
        QFETCH(int, length);
        QFETCH(int, first);
        QFETCH(int, count);
        QFETCH(QString, text);
        QFETCH(QString, message);
        SequenceModel model;
        model.AppendAll(QByteArray(length, '\x5A'));
        QMimeData clipboard;
        clipboard.setText(text);
        const std::optional<QByteArray> bytes = BytesFromMimeData(clipboard);
        const QString said = bytes ? PasteOver(model, {first, count}, *bytes)
                                   : QString::fromUtf8(Texts::kPasteNoBytes.source);
        QCOMPARE(said, message);
        if (!message.isEmpty()) {
            QCOMPARE(Contents(model), QByteArray(length, '\x5A'));
            // Only the bytes put there first are undone.
            QCOMPARE(model.Undo(), length > 0);
            QVERIFY(!model.CanUndo());
            return;
        }
        QCOMPARE(model.Bytes().ByteCount(), length - count + bytes->size());
        QCOMPARE(CopyRange(model.Bytes(), {first, int32_t(bytes->size())}), *bytes);
    }

    // What the grid copies pastes back as bytes, and reads as hex elsewhere.
    void copiedColumnsCarryHexText() {
        const std::unique_ptr<QMimeData> data = BytesMimeData(Hex("00A5FF"));
        QCOMPARE(data->text(), QString("00 A5 FF"));
        QCOMPARE(BytesFromMimeData(*data), Hex("00A5FF"));
    }

    // Cells '#' on, '.' off, 's' and 'S' selected off and on, '-' grid line,
    // ' ' past the end; in the mark strip 'c' current, 'p' played, ' '
    // neither. The bytes 81 42 24 18 3C, columns 1 and 2 selected, 3
    // current, 0 played.
    void picture_data() {
        QTest::addColumn<int>("columnWidth");
        QTest::addColumn<int>("rowHeight");
        QTest::addColumn<int>("firstColumn");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("a pixel a column") << 1 << 1 << 0
                                          << QStringList{
                                                 "#ss.. ",  // bit 7
                                                 ".Ss.. ",  //
                                                 ".sS.# ",  //
                                                 ".ss## ",  //
                                                 ".ss## ",  //
                                                 ".sS.# ",  //
                                                 ".Ss.. ",  //
                                                 "#ss.. ",  // bit 0
                                                 "p  c  ",  // marks
                                             };
        QTest::newRow("lined, from column 2") << 4 << 2 << 2
                                              << QStringList{
                                                     "sss-...-...-  ",  // bit 7
                                                     "------------  ",  //
                                                     "sss-...-...-  ",  // bit 6
                                                     "------------  ",  //
                                                     "SSS-...-###-  ",  // bit 5
                                                     "------------  ",  //
                                                     "sss-###-###-  ",  // bit 4
                                                     "------------  ",  //
                                                     "sss-###-###-  ",  // bit 3
                                                     "------------  ",  //
                                                     "SSS-...-###-  ",  // bit 2
                                                     "------------  ",  //
                                                     "sss-...-...-  ",  // bit 1
                                                     "------------  ",  //
                                                     "sss-...-...-  ",  // bit 0
                                                     "------------  ",  //
                                                     "    cccc      ",  // marks
                                                 };
    }
    void picture() {
        QFETCH(int, columnWidth);
        QFETCH(int, rowHeight);
        QFETCH(int, firstColumn);
        QFETCH(QStringList, rows);
        const GridLook look = Look();
        const std::map<QChar, QRgb> colours{
            {u'#', look.colours.on},         {u'.', look.colours.off},
            {u'S', look.colours.onSelected}, {u's', look.colours.offSelected},
            {u'-', look.colours.line},       {u' ', look.colours.empty},
            {u'c', look.colours.current},    {u'p', look.colours.played}};
        const QByteArray bytes = Hex("814224183C");
        const GridGeometry geometry{columnWidth, rowHeight, 1, firstColumn};
        QCOMPARE(geometry.Height(), rows.size());
        const QImage picture =
            DrawGrid({reinterpret_cast<const uint8_t*>(bytes.data()), size_t(bytes.size())},
                     geometry, QSize(int(rows[0].size()), int(rows.size())), {{1, 2}, 3, 0}, look);
        for (int y = 0; y < rows.size(); ++y)
            for (int x = 0; x < rows[y].size(); ++x)
                QVERIFY2(picture.pixel(x, y) == colours.at(rows[y][x]),
                         qPrintable(QStringLiteral("pixel %1, %2").arg(x).arg(y)));
    }

    // A picture higher than the grid's rows and strips: the marks keep to
    // their strip, the rest is ground.
    void marksKeepToTheirStrip() {
        const GridLook look = Look();
        const QByteArray bytes = Hex("814224183C");
        const GridGeometry geometry{1, 1, 1, 0};
        const QImage picture =
            DrawGrid({reinterpret_cast<const uint8_t*>(bytes.data()), size_t(bytes.size())},
                     geometry, QSize(6, 3 * geometry.Height()), {{}, 3, 0}, look);
        QCOMPARE(picture.pixel(0, geometry.MarkTop()), look.colours.played);
        QCOMPARE(picture.pixel(3, geometry.MarkTop()), look.colours.current);
        for (int y = geometry.Height(); y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                QVERIFY2(picture.pixel(x, y) == look.colours.empty,
                         qPrintable(QStringLiteral("pixel %1, %2").arg(x).arg(y)));
    }

    // The rows take the height the strips leave, from the least to the
    // most a row takes.
    void rowsFillTheHeight_data() {
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("rowHeight");
        QTest::newRow("lower than the least") << 100 << GridGeometry::kLeastRowHeight;
        QTest::newRow("the least") << 8 * 16 + 4 + 14 << 16;
        QTest::newRow("a pixel short of a row more") << 8 * 25 + 4 + 14 - 1 << 24;
        QTest::newRow("between") << 8 * 25 + 4 + 14 << 25;
        QTest::newRow("higher than the most") << 2000 << GridGeometry::kMostRowHeight;
    }
    void rowsFillTheHeight() {
        QFETCH(int, height);
        QFETCH(int, rowHeight);
        GridGeometry geometry;
        geometry.numbersHeight = 14;
        QCOMPARE(geometry.RowHeightFilling(height), rowHeight);
    }

    // Numbers stand every 1, 2, 5, 10, 20, 50 … columns, the fewest that
    // hold the widest number, at the columns whose number, counted from
    // one, is a multiple of it.
    void columnNumbers_data() {
        QTest::addColumn<int>("columnWidth");
        QTest::addColumn<int>("numberWidth");
        QTest::addColumn<int>("firstColumn");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("interval");
        QTest::addColumn<QList<int>>("numbered");
        QTest::newRow("widest columns") << 24 << 20 << 0 << 100 << 1 << QList<int>{0, 1, 2};
        QTest::newRow("a number in two columns") << 12 << 20 << 0 << 100 << 2 << QList<int>{1, 3};
        QTest::newRow("exactly two columns") << 10 << 20 << 0 << 100 << 2 << QList<int>{1, 3, 5};
        QTest::newRow("scrolled") << 12 << 20 << 7 << 100 << 2 << QList<int>{7, 9, 11};
        QTest::newRow("sequence ends in view") << 12 << 20 << 7 << 10 << 2 << QList<int>{7, 9};
        QTest::newRow("narrow") << 4 << 20 << 0 << 100 << 5 << QList<int>{4, 9, 14};
        QTest::newRow("narrower") << 3 << 36 << 0 << 100 << 20 << QList<int>{19};
        QTest::newRow("a pixel a column") << 1 << 45 << 99900 << 100001 << 50 << QList<int>{99949};
        QTest::newRow("just over a hundred pixels") << 1 << 101 << 0 << 1000 << 200 << QList<int>{};
        QTest::newRow("empty sequence") << 12 << 20 << 0 << 0 << 2 << QList<int>{};
    }
    void columnNumbers() {
        QFETCH(int, columnWidth);
        QFETCH(int, numberWidth);
        QFETCH(int, firstColumn);
        QFETCH(int, count);
        QFETCH(int, interval);
        QFETCH(QList<int>, numbered);
        GridGeometry geometry{columnWidth, 16, 4, firstColumn};
        geometry.labelWidth = 30;
        geometry.numberWidth = numberWidth;
        QCOMPARE(geometry.NumberInterval(), interval);
        const std::vector<int32_t> columns = geometry.NumberedColumns(count, 30 + 60);
        QCOMPARE(QList<int>(columns.begin(), columns.end()), numbered);
    }

    // The cells start right of the row labels' strip.
    void cellsRightOfTheLabels() {
        GridGeometry geometry{12, 16, 4, 10};
        geometry.labelWidth = 30;
        QCOMPARE(geometry.ColumnAt(29), 9);
        QCOMPARE(geometry.ColumnAt(30), 10);
        QCOMPARE(geometry.ColumnX(11), 42);
        QCOMPARE(geometry.VisibleColumns(30 + 25), 3);
        QCOMPARE(geometry.LastFirstColumn(100, 30 + 120), 90);
    }

    void geometry_data() {
        QTest::addColumn<int>("columnWidth");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("column");
        QTest::newRow("one pixel") << 1 << 0 << 99999 << 99999;
        QTest::newRow("one pixel, scrolled") << 1 << 1 << 99999 << 100000;
        QTest::newRow("wide") << 12 << 10 << 25 << 12;
        QTest::newRow("left of the picture") << 12 << 10 << -1 << 9;
    }
    void geometry() {
        QFETCH(int, columnWidth);
        QFETCH(int, first);
        QFETCH(int, x);
        QFETCH(int, column);
        const GridGeometry geometry{columnWidth, 16, 4, first};
        QCOMPARE(geometry.ColumnAt(x), column);
        if (x >= 0) QVERIFY(geometry.ColumnX(column) <= x && x < geometry.ColumnX(column + 1));
    }

    // A whole buffer at a pixel a column scrolls to its last column.
    void wholeBufferScrolls() {
        const GridGeometry geometry{1, 16, 4, 0};
        QCOMPARE(geometry.LastFirstColumn(ByteSequence::kCapacity, 1000),
                 ByteSequence::kCapacity - 1000);
        QCOMPARE(geometry.LastFirstColumn(10, 1000), 0);
        QCOMPARE(geometry.VisibleColumns(1000), 1000);
    }

    void zoomSteps() {
        QCOMPARE(GridGeometry::NarrowerColumn(1), 1);
        QCOMPARE(GridGeometry::NarrowerColumn(4), 3);
        QCOMPARE(GridGeometry::WiderColumn(4), 6);
        QCOMPARE(GridGeometry::WiderColumn(24), 24);
        // The column under the mouse stays put.
        QCOMPARE(GridGeometry::FirstColumnKeeping(500, 120, 12), 490);
        QCOMPARE(GridGeometry::FirstColumnKeeping(5, 120, 12), 0);
    }
};

QTEST_GUILESS_MAIN(TestPatternEdits)
#include "tst_patternedits.moc"
