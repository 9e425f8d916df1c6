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

// A write to a pipe or socket whose reader has gone (a pipe into a program
// that has ended, a terminal that was closed) fails with EPIPE from here on,
// instead of killing the program by SIGPIPE: the program goes on to end as
// it would, its port stopped and reset, its record and settings written, and
// a message that found no reader is lost. A SIGPIPE that the program's
// starter ignored stays ignored. Runs before any thread starts.
void FailWritesToGoneReaders();
