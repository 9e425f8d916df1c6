#pragma once

#include "WindowDriver.h"

// What playback cannot go below, timed on the same window and in the same
// run as the playback itself, in microseconds, medians.
struct PlaybackFloors {
    // A worker hands an empty call to the UI thread and waits until it has
    // run there, the UI thread waiting in its event loop meanwhile.
    double handOverUs;
    // The UI thread handles its events once with nothing pending.
    double idlePassUs;
};

PlaybackFloors MeasurePlaybackFloors(ShownWindow& window);
