#pragma once

struct FileTimes {
    double loadMs;  // medians
    double saveMs;
};

// Loads and saves a sequence of the greatest length through the window's
// file-name field and buttons.
FileTimes MeasureFileTimes();
