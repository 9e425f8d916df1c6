#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

// A capture of lines, as a logic analyser, a waveform tool or a table keeps
// it: named channels and the changes of their levels over time. Whatever
// reads a capture (a dump, a table, an analyser's session) fills it; whatever
// shows or converts one reads it, without knowing where it came from.
struct Capture {
    // x and z of a dump: a level nobody knows, and a line nobody drives.
    enum class Level : uint8_t { Low, High, Unknown, Floating };

    struct Change {
        int64_t time;  // in ticks
        uint32_t channel;
        Level level;
    };

    // One each, in the order the source lists them; every channel's level is
    // Unknown until its first change.
    QStringList channels;
    // In time order; changes at one time in the order the source gives them.
    std::vector<Change> changes;
    // The length of a tick in seconds: a dump's timescale, a table's sample
    // period or the unit of its time column.
    double tickSeconds = 1e-9;
    // Ticks between samples, where the source says how often it sampled.
    std::optional<int64_t> sampleTicks;
    // Where the capture's last levels end: at or after its last change.
    int64_t end = 0;

    double TicksIn(double seconds) const { return seconds / tickSeconds; }

    // Where the capture begins: its first change, or its end when none.
    int64_t Start() const { return changes.empty() ? end : changes.front().time; }
};

// The level a dump's or a table's digit 0, 1, x or z (in either case) gives.
inline std::optional<Capture::Level> LevelOfDigit(char digit) {
    switch (digit) {
        case '0':
            return Capture::Level::Low;
        case '1':
            return Capture::Level::High;
        case 'x':
        case 'X':
            return Capture::Level::Unknown;
        case 'z':
        case 'Z':
            return Capture::Level::Floating;
    }
    return std::nullopt;
}

// What a source is allowed to make a capture of: more would take memory
// beyond what the program promises to use.
struct CaptureBounds {
    static constexpr qsizetype kMaxFileBytes = 64 * 1024 * 1024;
    static constexpr size_t kMaxChanges = 4'000'000;
    static constexpr qsizetype kMaxChannels = 4096;
    // What the packed entries of a session may unpack to, all together: a
    // small zip can declare, and hold, far more.
    static constexpr qint64 kMaxUnpackedBytes = 256 * 1024 * 1024;
};

// A capture, or why a source gives none: the line of the source where it goes
// wrong (from 1; 0 when no line is to blame) and what is wrong there.
struct CaptureRead {
    std::optional<Capture> capture;
    qsizetype line = 0;
    QString problem;
};
