#include "FileTimes.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <stdexcept>

#include "BenchWindow.h"
#include "Stopwatch.h"
#include "app/FileNameEdit.h"
#include "sequence/ByteSequence.h"

namespace {

constexpr int kRuns = 5;

// Byte 1Ah ends a byte file, so the pattern stays below it.
void WriteSequenceFile(const QString& name) {
    QByteArray bytes(ByteSequence::kCapacity, '\0');
    for (int i = 0; i < bytes.size(); ++i) bytes[i] = char(i % 0x1A);
    QFile file(name);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write the sequence file");
}

// The list lays itself out and repaints after the handler has returned; the
// user waits for that too.
double ClickMs(BenchWindow& window, const QString& button) {
    const Clock::time_point start = Clock::now();
    window.Click(button);
    QApplication::processEvents();
    return Microseconds(Clock::now() - start) / 1000;
}

}  // namespace

FileTimes MeasureFileTimes() {
    QTemporaryDir folder;
    const QString loaded = folder.filePath("loaded.bin");
    const QString saved = folder.filePath("saved.bin");
    WriteSequenceFile(loaded);
    BenchWindow window;
    auto* fileName = window.Child<TFilenameEdit>("FileName");
    std::vector<double> loads;
    std::vector<double> saves;
    fileName->setText(loaded);
    for (int run = 0; run < kRuns; ++run) loads.push_back(ClickMs(window, "LoadBtn"));
    if (window.Form().Sequence().ByteCount() != ByteSequence::kCapacity)
        throw std::runtime_error("the sequence file did not load whole");
    fileName->setText(saved);
    for (int run = 0; run < kRuns; ++run) saves.push_back(ClickMs(window, "SaveBtn"));
    if (QFileInfo(saved).size() != ByteSequence::kCapacity)
        throw std::runtime_error("the sequence was not saved whole");
    return {Median(loads), Median(saves)};
}
