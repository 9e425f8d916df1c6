#pragma once

#include <cstdint>

// Times 10,000,000 iterations of SpinLoop against the tick counter and gives
// the iterations per microsecond. Throws when the loop ended within one tick.
int32_t MeasureLoopsPerUs();
