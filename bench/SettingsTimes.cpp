#include "SettingsTimes.h"

#include <QByteArray>
#include <stdexcept>

#include "Stopwatch.h"
#include "WindowDriver.h"
#include "app/controls/FileNameEdit.h"

namespace {

constexpr int kRuns = 3;
constexpr int kHistoryLengths[] = {1'000, 20'000};
// Just under the largest file the program reads (16 MiB).
constexpr qsizetype kLargeFileBytes = 16'000'000;

// The window's own section as it writes it, so that a start does not
// calibrate and a close has nothing of its own to change.
const QByteArray kOwnSection =
    "[TForm1]\r\nFlags=0\r\nShowCmd=1\r\nSpeed_Caption=625\r\nStep_Value=1000\r\n";

// Names in Windows-1251, "C:\Данные\file<n>.bin".
QByteArray HistorySettings(int names) {
    QByteArray text = kOwnSection +
                      "\r\n[TForm1.FileName_HistoryList]\r\nCount=" + QByteArray::number(names) +
                      "\r\n";
    for (int i = 0; i < names; ++i) {
        text += "Item" + QByteArray::number(i) + "=C:\\\xc4\xe0\xed\xed\xfb\xe5\\file" +
                QByteArray::number(i) + ".bin\r\n";
    }
    return text;
}

// Another program's section of some 16 MB after the window's own.
QByteArray LargeSettings() {
    QByteArray text = kOwnSection + "\r\n[Other]\r\n";
    text.reserve(kLargeFileBytes + 100);
    for (int i = 0; text.size() < kLargeFileBytes; ++i) {
        text += "Key" + QByteArray::number(i) +
                "=a value of the length that a path or a list of options has\r\n";
    }
    return text;
}

double Milliseconds(Clock::duration span) {
    return Microseconds(span) / 1000;
}

struct StartAndClose {
    double startMs;
    double closeMs;
};

// `change` runs on the window between its start and its close.
template <class Change>
StartAndClose TimeStartAndClose(const QByteArray& settings, Change change) {
    std::vector<double> starts;
    std::vector<double> closes;
    for (int run = 0; run < kRuns; ++run) {
        Clock::time_point start = Clock::now();
        ShownWindow window(settings);
        starts.push_back(Milliseconds(Clock::now() - start));
        change(window);
        start = Clock::now();
        window.Form().close();
        closes.push_back(Milliseconds(Clock::now() - start));
    }
    return {Median(starts), Median(closes)};
}

HistoryTimes MeasureHistory(int names) {
    const QByteArray settings = HistorySettings(names);
    const StartAndClose kept = TimeStartAndClose(settings, [names](ShownWindow& window) {
        if (window.Child<TFilenameEdit>("FileName")->HistoryList.size() != names)
            throw std::runtime_error("the history list did not load whole");
    });
    const StartAndClose rewritten = TimeStartAndClose(settings, [](ShownWindow& window) {
        window.Child<TFilenameEdit>("FileName")->HistoryList.front() += u'x';
    });
    return {names, kept.startMs, kept.closeMs, rewritten.closeMs};
}

}  // namespace

SettingsTimes MeasureSettingsTimes() {
    SettingsTimes times;
    for (const int names : kHistoryLengths) times.history.push_back(MeasureHistory(names));
    const QByteArray large = LargeSettings();
    const StartAndClose file = TimeStartAndClose(large, [](ShownWindow&) {});
    times.largeFile = {large.size() / 1e6, file.startMs, file.closeMs};
    return times;
}
