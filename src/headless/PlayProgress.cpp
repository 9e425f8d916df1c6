/*
 * Rewrites a status line on standard error from a Qt timer, so it needs a running event loop. Each
 * Show works on the differences from the previous reading of the sent counter and of the clock,
 * then keeps both readings for the next.
 */
#include "headless/PlayProgress.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>

#include "headless/IntervalsText.h"

namespace {
constexpr int kIntervalMs = 1000;
}  // namespace

PlayProgress::PlayProgress(const Instrument& instrument)
    : instrument_(instrument), lastCount_(instrument.SentCount()) {
    elapsed_.start();
    timer_.setInterval(kIntervalMs);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Show(); });
    timer_.start();
}

PlayProgress::~PlayProgress() {
    // A play that ends before the first tick has shown no line, so there is none to close.
    if (shown_) std::fputc('\n', stderr);
}

bool PlayProgress::Wanted() {
    return isatty(STDERR_FILENO) == 1;
}

// The counter wraps at 32 bits; a difference of two readings a second apart
// does not.
void PlayProgress::Show() {
    const uint32_t count = instrument_.SentCount();
    // Unsigned subtraction stays right across the wrap: from 4294967290 to 10 gives 16.
    const uint32_t delta = count - lastCount_;
    lastCount_ = count;
    sent_ += delta;
    const qint64 nowMs = elapsed_.elapsed();
    // At least 1 ms, as the rate divides by it: 5000 bytes in 1250 ms give 4000 bytes/s.
    const qint64 spanMs = std::max<qint64>(nowMs - lastMs_, 1);
    lastMs_ = nowMs;
    const qint64 seconds = nowMs / 1000;
    std::fprintf(stderr, "\r%llu bytes sent, %llu bytes/s, %lld:%02lld:%02lld",
                 static_cast<unsigned long long>(sent_),
                 static_cast<unsigned long long>(delta * 1000ull / uint64_t(spanMs)),
                 seconds / 3600, seconds / 60 % 60, seconds % 60);
    if (const IntervalFigures intervals = instrument_.Intervals(); intervals.intervals > 0)
        std::fprintf(stderr, ", %s", qPrintable(IntervalsText(intervals)));
    // The figures may come out shorter than the line before: its rest goes.
    std::fputs(" \033[K", stderr);
    std::fflush(stderr);
    shown_ = true;
}
