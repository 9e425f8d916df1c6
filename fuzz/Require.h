#pragma once

// A broken invariant ends the run the way a crash does, so that libFuzzer
// keeps the input that broke it.
void Require(bool holds, const char* invariant);
