#pragma once

#include "capture/Capture.h"

// What every read of a capture keeps to: a capture whose changes are in time
// order, each of a channel it has, within the bounds and before its end, and
// whose bytes, taken in each way, fit the capacity; or a refusal that says
// what is wrong.
void CheckCaptureRead(const CaptureRead& read);
