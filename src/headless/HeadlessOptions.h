#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

#include "record/DumpStep.h"

// When a play from the command line ends by itself; none: when it is stopped.
struct PlayLimit {
    enum class Kind { None, Cycles, Bytes, Seconds };
    Kind kind = Kind::None;
    uint64_t count = 0;  // Cycles, Bytes
    double seconds = 0;  // Seconds
};

// How a capture (a dump or a table) becomes bytes, as the command line asks.
struct CaptureOptions {
    // The channels of D0 upward; empty: D0 to D7, data0 to data7, or the
    // capture's first eight.
    QStringList channels;
    // A byte at each edge of this channel; empty: at each change of the byte.
    QString clock;
    bool falling = false;
    // A byte every so many microseconds instead.
    std::optional<double> intervalUs;
    // How x and z read.
    bool unknownHigh = false;
    // A table's sample rate, over the one it states.
    std::optional<double> sampleRateHz;
};

// What the command line asks of a play; a value not given comes from the
// settings file.
struct PlayOptions {
    // File names are bytes, exactly as given.
    QByteArray file;
    // As typed: a hexadecimal address, or a port's name, parportN.
    std::optional<QString> port;
    std::optional<int32_t> stepUs;
    std::optional<int32_t> bytesPerCycle;
    PlayLimit limit;
    bool backward = false;
    std::optional<bool> busy;
    std::optional<bool> ack;
    bool simulate = false;
    bool trace = false;
    // The value change dump to write the play's record to; empty: none.
    QByteArray record;
    // The coarsest time step the record's dump may take, in nanoseconds.
    int64_t recordStepNs = kCoarsestDumpStep;
    // When `file` is a capture.
    CaptureOptions capture;
};

// A capture made a byte file.
struct ImportOptions {
    QByteArray file;  // the capture
    QByteArray to;    // the byte file
    CaptureOptions capture;
};

struct HeadlessCommand {
    enum class Kind { Play, Serve, Import, Calibrate, Help, Version, BadOptions, Ports };
    Kind kind = Kind::BadOptions;
    // Serve: the file, empty for none, and the port's options; no limit,
    // no direction.
    PlayOptions play;
    QString error;  // BadOptions: what is wrong
    ImportOptions import;
};

// What the command line asks of the window: the file it starts with loaded,
// as ArgumentText makes it of its bytes; empty for none.
struct WindowCommand {
    QString file;
};

// The window opens for a command line of Qt's own options and at most one
// argument of its own, the name of a file to load: one that is not empty and
// does not begin with a dash. Any other command line is for the program
// without its window: one of its options, or a mistake that
// ParseHeadlessCommand reports, such as two names or a name beside a play's
// options.
std::optional<WindowCommand> WindowCommandLine(int argc, const char* const* argv);

// `arguments` with the program's name first, each as ArgumentText makes it
// of its bytes, so that a file name keeps them; Qt's own options among them
// are passed over.
HeadlessCommand ParseHeadlessCommand(const QStringList& arguments);

// The text of --help.
QString HeadlessHelpText();
