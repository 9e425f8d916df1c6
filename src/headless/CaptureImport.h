#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>

#include "capture/Capture.h"
#include "headless/HeadlessImport.h"

// A capture on its way to a sequence, as a user chooses how its lines become
// bytes: which channel is each bit, when a byte is taken, how x and z read;
// and what that choice gives. Its first choice is the command line's without
// options; an interval's, the capture's sample period.
class CaptureImport {
public:
    static constexpr int kBits = 8;
    static constexpr int kNoChannel = -1;
    enum class Taken { OnChange, OnEdge, Every };

    // The capture in the file, or why there is none (a capture without a
    // channel among the reasons), worded as --import words it, naming the
    // file and its line.
    static CaptureImport Read(const QByteArray& file);

    const QString& Problem() const { return problem_; }
    const QStringList& Channels() const { return capture_.channels; }

    // The channel of each bit, D0 first: an index into Channels(), or, for
    // any bit but D0, kNoChannel: that bit and those above it read 0.
    std::array<int, kBits> bits{};
    Taken taken = Taken::OnChange;
    // The clock's channel, an index into Channels(): first STROBE, where
    // the capture has one.
    int clock = 0;
    bool falling = false;
    double intervalUs = 1;
    bool unknownHigh = false;

    // Whether a channel may be chosen for the bit: every bit below it has one.
    bool BitChoosable(int bit) const;
    // The bytes the choice gives, at most a sequence's capacity, with the
    // step they suggest; or why it gives none.
    ImportedBytes Bytes() const;

private:
    CaptureOptions Options() const;

    QString name_;
    QString problem_;
    Capture capture_;
};

// The first of the bytes as a preview shows them: "D9 B6 CD" and their
// bits, "11011001 10110110 11001101".
QString FirstBytesHex(const QByteArray& bytes, qsizetype count);
QString FirstBytesBits(const QByteArray& bytes, qsizetype count);
