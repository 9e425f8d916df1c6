#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

// When a play from the command line ends by itself; none: when it is stopped.
struct PlayLimit {
    enum class Kind { None, Cycles, Bytes, Seconds };
    Kind kind = Kind::None;
    uint64_t count = 0;  // Cycles, Bytes
    double seconds = 0;  // Seconds
};

// What the command line asks of a play; a value not given comes from the
// settings file.
struct PlayOptions {
    QString file;
    std::optional<uint16_t> port;
    std::optional<int32_t> stepUs;
    std::optional<int32_t> bytesPerCycle;
    PlayLimit limit;
    bool backward = false;
    std::optional<bool> busy;
    std::optional<bool> ack;
    bool simulate = false;
    bool trace = false;
};

struct HeadlessCommand {
    enum class Kind { Play, Calibrate, Help, Version, BadOptions };
    Kind kind = Kind::BadOptions;
    PlayOptions play;
    QString error;  // BadOptions: what is wrong
};

// The program runs without a window when any of its own options is on the
// command line (as --name, --name=value, -h or -v). Anything else, Qt's
// options included, is left to the window as before.
bool IsHeadlessCommandLine(int argc, const char* const* argv);

// `arguments` with the program's name first, as QCoreApplication gives them.
HeadlessCommand ParseHeadlessCommand(const QStringList& arguments);

// The text of --help.
QString HeadlessHelpText();
