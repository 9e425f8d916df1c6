#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <cstdint>

#include "playback/Instrument.h"

// Once a second, one line on standard error, rewritten in place: the bytes
// sent so far, the rate over the last second, the time played and the byte
// intervals' figures. For a person at a terminal only; the line is closed
// when the progress ends.
class PlayProgress {
public:
    explicit PlayProgress(const Instrument& instrument);
    ~PlayProgress();
    PlayProgress(const PlayProgress&) = delete;
    PlayProgress& operator=(const PlayProgress&) = delete;

    // Standard error is a terminal.
    static bool Wanted();

private:
    void Show();

    const Instrument& instrument_;
    uint32_t lastCount_;
    uint64_t sent_ = 0;
    qint64 lastMs_ = 0;
    bool shown_ = false;
    QElapsedTimer elapsed_;
    QTimer timer_;
};
