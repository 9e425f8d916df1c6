#pragma once

#include <vector>

struct HistoryTimes {
    int names;
    // Medians, in ms: the window made and shown (the file read twice), then
    // closed with the list as read (the file written) and closed with a
    // changed list (its section written anew).
    double startMs;
    double closeMs;
    double rewriteMs;
};

struct LargeFileTimes {
    double megabytes;
    double startMs;
    double closeMs;
};

struct SettingsTimes {
    std::vector<HistoryTimes> history;
    LargeFileTimes largeFile;
};

// Starts and closes the window on settings files with a long file-name
// history and on one of some 50 MB.
SettingsTimes MeasureSettingsTimes();
