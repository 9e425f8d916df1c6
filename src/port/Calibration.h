#pragma once

#include <cstdint>

// Times passes of 10,000,000 SpinLoop iterations against the tick counter,
// as many as it takes for the tick to move at least 100 ms, and gives the
// iterations per microsecond. Throws when the tick did not move at all.
int32_t MeasureLoopsPerUs();
