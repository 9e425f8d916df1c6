/*
 * Measures edits by driving the controls of a shown window: buttons and a bit box on lists of
 * given lengths, Adds that fill an empty list, and mouse and key input on the pattern grid. Lists
 * are loaded through a temporary file, and a selection made in the list is repainted before a
 * timed step starts. Outside the fill, the edits are arranged to leave the list at its loaded
 * length. The byte count is checked at the end, and a mismatch throws instead of giving figures.
 */
#include "EditTimes.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <stdexcept>

#include "Stopwatch.h"
#include "WindowDriver.h"
#include "app/GridForm.h"
#include "app/controls/FileNameEdit.h"
#include "app/controls/ListBox.h"
#include "app/controls/PatternGrid.h"
#include "sequence/ByteSequence.h"

namespace {

// Enough that a few clicks a busy machine slowed do not move the median.
constexpr int kRuns = 101;
constexpr int kFillTenths = 10;
constexpr int32_t kPaintedCells = 64;
constexpr int32_t kRangeColumns = 10000;

struct ClickTimes {
    double handlerUs;  // the click's handler alone
    double totalUs;    // with the layout and repaint that the user waits for
};

// In processor time of the UI thread.
ClickTimes TimedClick(QAbstractButton* control) {
    const double start = ThreadCpuMicroseconds();
    control->click();
    const double handled = ThreadCpuMicroseconds();
    // Runs the layout and repaint that the click left pending, so that the next reading of the
    // clock covers them.
    QApplication::processEvents();
    return {handled - start, ThreadCpuMicroseconds() - start};
}

double ClickUs(QAbstractButton* control) {
    return TimedClick(control).totalUs;
}

// Loads the list in one go, so that building it costs nothing measured.
void LoadList(ShownWindow& window, int32_t length) {
    QTemporaryDir folder;
    const QString name = folder.filePath("list.bin");
    QFile file(name);
    if (!file.open(QIODevice::WriteOnly) || file.write(QByteArray(length, '\x5A')) != length)
        throw std::runtime_error("cannot write the list file");
    // Closing flushes what QFile still buffers, so that the window finds the whole file on
    // loading.
    file.close();
    window.Child<TFilenameEdit>("FileName")->setText(name);
    window.Click("LoadBtn");
    QApplication::processEvents();
    if (window.Form().Sequence().ByteCount() != length)
        throw std::runtime_error("the list did not load whole");
}

EditFigures MeasureEditsOf(int32_t length) {
    ShownWindow window;
    LoadList(window, length);
    auto* list = window.Child<TListBox>("ListBox1");
    auto* add = window.Child<QAbstractButton>("AddBtn");
    auto* del = window.Child<QAbstractButton>("DelBtn");
    auto* bit = window.Child<QCheckBox>("CheckBox8");
    // Selecting and its repaint happen before the clock starts, so the figure is the Delete's own.
    const auto deleteAt = [&](int32_t row) {
        list->Select(row);
        QApplication::processEvents();
        return ClickUs(del);
    };
    // Each Delete but the one after the Add gives back the item it took.
    const auto deleteAndAddBack = [&](int32_t row) {
        // The Add that follows is outside the figure; it brings the list back to its length for
        // the next edit.
        const double us = deleteAt(row);
        add->click();
        QApplication::processEvents();
        return us;
    };
    std::vector<double> adds, addHandlers, firsts, middles, lasts, bits;
    for (int run = 0; run < kRuns; ++run) {
        // Where one adds bytes: at the end of the list, the last one
        // selected. From elsewhere the Add also scrolls the list there.
        list->Select(length - 1);
        QApplication::processEvents();
        const ClickTimes added = TimedClick(add);
        adds.push_back(added.totalUs);
        addHandlers.push_back(added.handlerUs);
        // The timed Add made the list one item longer, so index length is now its last item, and
        // deleting it restores the length. With a length of 1000 the Add makes 1001 items and row
        // 1000 is deleted.
        lasts.push_back(deleteAt(length));
        firsts.push_back(deleteAndAddBack(0));
        middles.push_back(deleteAndAddBack(length / 2));
        list->Select(length / 2);
        QApplication::processEvents();
        bits.push_back(ClickUs(bit));
    }
    if (window.Form().Sequence().ByteCount() != length)
        throw std::runtime_error("the edits changed the list's length");
    return {length,          Median(adds),  Median(addHandlers), Median(firsts),
            Median(middles), Median(lasts), Median(bits)};
}

}  // namespace

std::vector<EditFigures> MeasureEdits(const std::vector<int32_t>& listLengths) {
    std::vector<EditFigures> figures;
    for (int32_t length : listLengths) figures.push_back(MeasureEditsOf(length));
    return figures;
}

FillFigures MeasureFillByAdd() {
    ShownWindow window;
    auto* add = window.Child<QAbstractButton>("AddBtn");
    constexpr int32_t adds = ByteSequence::kCapacity;
    // A whole-number division: a capacity of 100,001 gives tenths of 10,000, and the one Add left
    // over lies in no tenth, though totalMs includes it.
    constexpr int32_t tenth = adds / kFillTenths;
    const Clock::time_point start = Clock::now();
    // Starts with a mark taken before the first Add, so that marks[n] - marks[n - 1] is the time
    // of the nth tenth.
    std::vector<double> marks{ThreadCpuMicroseconds()};
    for (int32_t done = 1; done <= adds; ++done) {
        add->click();
        QApplication::processEvents();
        if (done % tenth == 0) marks.push_back(ThreadCpuMicroseconds());
    }
    const double totalMs = Microseconds(Clock::now() - start) / 1000;
    if (window.Form().Sequence().ByteCount() != adds)
        throw std::runtime_error("the fill by Add stopped short");
    return {adds, totalMs, (marks[1] - marks[0]) / tenth,
            (marks[kFillTenths] - marks[kFillTenths - 1]) / tenth};
}

// The grid repaints what changed on its next tick; here the tick is run at
// once.
GridEditFigures MeasureGridEdits(int32_t listLength) {
    ShownWindow window;
    LoadList(window, listLength);
    auto* list = window.Child<TListBox>("ListBox1");
    // The grid is opened through the list's Ctrl+G action, which is found by its shortcut.
    for (QAction* action : list->actions())
        if (action->shortcut() == QKeySequence(Qt::CTRL | Qt::Key_G)) action->trigger();
    auto* form = window.Form().findChild<TGridForm*>(QStringLiteral("GridForm"));
    if (!form) throw std::runtime_error("the grid did not open");
    TPatternGrid* grid = form->Grid();
    QWidget* cells = grid->viewport();
    grid->SetColumnWidth(4);
    QApplication::processEvents();
    const auto timed = [&](const std::function<void()>& edit) {
        const double start = ThreadCpuMicroseconds();
        edit();
        // Runs the tick, so that the edit's repaint falls within the timed span.
        form->Sample();
        QApplication::processEvents();
        return (ThreadCpuMicroseconds() - start) / 1000;
    };
    // Gives a point one pixel inside the cell. Bit 7 is the top row; bit 3 lies four rows down, at
    // 4 * rowHeight + 1.
    const auto cell = [&](int32_t column, int bit) {
        const GridGeometry& geometry = grid->Geometry();
        return QPoint(int(geometry.ColumnX(column)) + 1, (7 - bit) * geometry.rowHeight + 1);
    };
    const int32_t middle = listLength / 2;
    std::vector<double> paints, flips, ranges;
    for (int run = 0; run < kRuns; ++run) {
        list->Select(middle);
        QApplication::processEvents();
        // Read anew after each selection, since the mouse positions below are reckoned from this
        // column.
        const int32_t first = grid->Geometry().firstColumn;
        // The runs walk through the eight bits and start over after bit 7.
        flips.push_back(
            timed([&] { QTest::mouseClick(cells, Qt::LeftButton, {}, cell(first, run % 8)); }));
        // The press, 63 moves and the release make up one drag over 64 neighbouring columns in the
        // row of bit 3.
        paints.push_back(timed([&] {
            QTest::mousePress(cells, Qt::LeftButton, {}, cell(first, 3));
            for (int32_t column = first + 1; column < first + kPaintedCells; ++column)
                QTest::mouseMove(cells, cell(column, 3));
            QTest::mouseRelease(cells, Qt::LeftButton, {}, cell(first + kPaintedCells - 1, 3));
        }));
        // Shift+End extends the selection from here to the list's end, so the list must hold at
        // least kRangeColumns items. With 100,000 items the range starts at 90,000. Selecting it
        // is not timed, the inversion is.
        list->Select(listLength - kRangeColumns);
        QApplication::processEvents();
        QTest::keyClick(grid, Qt::Key_End, Qt::ShiftModifier);
        ranges.push_back(timed([&] { form->InvertClick(); }));
    }
    if (window.Form().Sequence().ByteCount() != listLength)
        throw std::runtime_error("the grid's edits changed the list's length");
    return {listLength,     kPaintedCells, kRangeColumns,
            Median(paints), Median(flips), Median(ranges)};
}
