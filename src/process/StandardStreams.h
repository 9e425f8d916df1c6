#pragma once

// What the program found in place of its standard streams when it started.
struct StandardStreams {
    bool outputClosed = false;  // standard output was closed
};

// Opens /dev/null on each of descriptors 0, 1 and 2 that is closed. Without
// it, the first files the program or a library opens would take those
// numbers, and whatever is meant for standard output or error would go into
// them. Runs first, before anything opens a file.
StandardStreams OpenClosedStandardStreams();
