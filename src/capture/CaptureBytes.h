#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "capture/Capture.h"

// Which channels are a byte's bits, and when the byte is taken.
struct ByteChoice {
    // The channels of D0, D1 and so on, at most eight; a bit with none reads 0.
    std::vector<uint32_t> bits;
    enum class Taken {
        // At each change of the byte the chosen channels make, and at the
        // capture's start.
        OnChange,
        // At each rising or falling edge of `clock`, with the levels the
        // channels have at that time.
        OnEdge,
        // Every `intervalTicks` from the capture's start to its end.
        Every,
    };
    Taken taken = Taken::OnChange;
    uint32_t clock = 0;
    bool falling = false;
    double intervalTicks = 1;
    // How x and z read: 0, or 1.
    bool unknownHigh = false;
};

struct CaptureBytes {
    QByteArray bytes;
    // More bytes than the capacity: the first ones are kept.
    bool truncated = false;
    // The median time between the bytes kept; none for fewer than two.
    std::optional<double> medianIntervalSeconds;
};

// The bytes the capture gives as `choice` takes them, at most `capacity`.
CaptureBytes BytesOfCapture(const Capture& capture, const ByteChoice& choice, qsizetype capacity);

// The channel of that name: the name as written, or where none has it, as
// the one channel whose name differs from it only in case.
std::optional<uint32_t> ChannelNamed(const QStringList& channels, const QString& name);

struct ChosenBits {
    std::vector<uint32_t> bits;
    QString problem;  // a name that no channel has
};

// The channels of D0 upward: by `names` (at most eight); given none, D0 to
// D7, data0 to data7 or data[0] to data[7] where the capture has them all,
// otherwise its first eight.
ChosenBits ChooseBits(const QStringList& channels, const QStringList& names);
