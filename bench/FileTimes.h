#pragma once

// Medians in milliseconds.
struct FileTimes {
    // The click's handler alone, and up to the repaint that follows it.
    double loadMs;
    double saveMs;
    double loadPaintedMs;
    double savePaintedMs;
    // The floors, timed in between: the same file read whole with QFile, and
    // the same bytes written whole with QSaveFile.
    double plainReadMs;
    double plainWriteMs;
    // Save wrote the very bytes of the file loaded.
    bool sameBytes;
};

// Loads and saves a sequence of the greatest length through the window's
// file-name field and buttons.
FileTimes MeasureFileTimes();
