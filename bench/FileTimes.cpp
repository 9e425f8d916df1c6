/*
 * Times the window's Load and Save buttons on a file of the full capacity, and plain Qt reads and
 * writes of the same size. A first plain write makes the file to load; each click then alternates
 * with its plain counterpart, so that both meet the machine in a similar state. A click gives two
 * figures, the handler's time and the time up to the repaint. Sizes are checked on the way, and
 * the saved file is compared with the original bytes at the end.
 */
#include "FileTimes.h"

#include <QApplication>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <stdexcept>

#include "Stopwatch.h"
#include "WindowDriver.h"
#include "app/controls/FileNameEdit.h"
#include "sequence/ByteSequence.h"

namespace {

constexpr int kRuns = 9;

// Byte 1Ah ends a byte file, so the pattern stays below it.
QByteArray SequenceBytes() {
    QByteArray bytes(ByteSequence::kCapacity, '\0');
    // Runs from 0 to 25 and starts over: index 25 gives 19h and index 26 gives 0.
    for (int i = 0; i < bytes.size(); ++i) bytes[i] = char(i % 0x1A);
    return bytes;
}

QByteArray ReadAll(const QString& name) {
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error("cannot read a byte file");
    return file.readAll();
}

double PlainReadMs(const QString& name) {
    const Clock::time_point start = Clock::now();
    const QByteArray bytes = ReadAll(name);
    const double ms = Microseconds(Clock::now() - start) / 1000;
    // A short file throws, as its time would be no floor for a whole load.
    if (bytes.size() != ByteSequence::kCapacity) throw std::runtime_error("a short read");
    return ms;
}

double PlainWriteMs(const QString& name, const QByteArray& bytes) {
    const Clock::time_point start = Clock::now();
    QSaveFile file(name);
    // The commit belongs to the time: QSaveFile writes to a temporary file and puts it in the
    // target's place only then.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw std::runtime_error("cannot write a byte file");
    return Microseconds(Clock::now() - start) / 1000;
}

struct ClickTimes {
    double handlerMs;
    double paintedMs;
};

// The handler, and then the layout and repaint that the user waits for too.
ClickTimes Click(ShownWindow& window, const QString& button) {
    const Clock::time_point start = Clock::now();
    window.Click(button);
    const Clock::time_point handled = Clock::now();
    // Runs the events the click left pending, the repaint among them, before the second reading.
    QApplication::processEvents();
    return {Microseconds(handled - start) / 1000, Microseconds(Clock::now() - start) / 1000};
}

}  // namespace

FileTimes MeasureFileTimes() {
    QTemporaryDir folder;
    const QString loaded = folder.filePath("loaded.bin");
    const QString saved = folder.filePath("saved.bin");
    const QString plain = folder.filePath("plain.bin");
    const QByteArray bytes = SequenceBytes();
    PlainWriteMs(loaded, bytes);
    ShownWindow window;
    auto* fileName = window.Child<TFilenameEdit>("FileName");
    std::vector<double> loads;
    std::vector<double> loadsPainted;
    std::vector<double> saves;
    std::vector<double> savesPainted;
    std::vector<double> reads;
    std::vector<double> writes;
    fileName->setText(loaded);
    for (int run = 0; run < kRuns; ++run) {
        const ClickTimes load = Click(window, "LoadBtn");
        loads.push_back(load.handlerMs);
        loadsPainted.push_back(load.paintedMs);
        reads.push_back(PlainReadMs(loaded));
    }
    // Checked before any Save, since those figures need the full list too.
    if (window.Form().Sequence().ByteCount() != ByteSequence::kCapacity)
        throw std::runtime_error("the sequence file did not load whole");
    fileName->setText(saved);
    for (int run = 0; run < kRuns; ++run) {
        const ClickTimes save = Click(window, "SaveBtn");
        saves.push_back(save.handlerMs);
        savesPainted.push_back(save.paintedMs);
        writes.push_back(PlainWriteMs(plain, bytes));
    }
    return {Median(loads), Median(saves),  Median(loadsPainted),   Median(savesPainted),
            Median(reads), Median(writes), ReadAll(saved) == bytes};
}
