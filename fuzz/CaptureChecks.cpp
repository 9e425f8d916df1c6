#include "CaptureChecks.h"

#include <algorithm>

#include "Require.h"
#include "capture/CaptureBytes.h"

namespace {

constexpr qsizetype kCapacity = 64;
// Bytes enough at an interval to reach the end, few enough to stay quick.
constexpr double kIntervals = 50;

void CheckBytes(const Capture& capture, const ByteChoice& choice) {
    const CaptureBytes made = BytesOfCapture(capture, choice, kCapacity);
    Require(made.bytes.size() <= kCapacity, "no more bytes than the capacity");
    Require(!made.truncated || made.bytes.size() == kCapacity,
            "bytes are only cut short at the capacity");
    Require(made.medianIntervalSeconds.has_value() == (made.bytes.size() >= 2),
            "a median interval wherever two bytes are");
    Require(!made.medianIntervalSeconds || *made.medianIntervalSeconds >= 0,
            "no interval below 0");
}

}  // namespace

void CheckCaptureRead(const CaptureRead& read) {
    if (!read.capture) {
        Require(!read.problem.isEmpty() && read.line >= 0, "a refusal says what is wrong");
        return;
    }
    const Capture& capture = *read.capture;
    Require(capture.channels.size() <= CaptureBounds::kMaxChannels, "no more channels than bounded");
    Require(capture.changes.size() <= CaptureBounds::kMaxChanges, "no more changes than bounded");
    Require(capture.tickSeconds > 0, "a tick lasts");
    Require(std::ranges::is_sorted(capture.changes, {}, &Capture::Change::time),
            "changes in time order");
    for (const Capture::Change& change : capture.changes) {
        Require(change.channel < uint32_t(capture.channels.size()), "a change of a known channel");
        Require(change.time >= 0 && change.time <= capture.end, "a change within the capture");
    }
    if (capture.channels.isEmpty()) return;
    ByteChoice choice{.bits = ChooseBits(capture.channels, {}).bits};
    CheckBytes(capture, choice);
    choice.taken = ByteChoice::Taken::OnEdge;
    choice.falling = capture.changes.size() % 2 == 1;
    CheckBytes(capture, choice);
    choice.taken = ByteChoice::Taken::Every;
    choice.intervalTicks = std::max(1.0, double(capture.end - capture.Start()) / kIntervals);
    CheckBytes(capture, choice);
}
