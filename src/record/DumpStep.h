#pragma once

#include <cstdint>
#include <string>

// The time steps a value change dump can state, in nanoseconds: 1, 10 and
// 100 of ns, us, ms and s (the record's clock has none finer than 1 ns).
constexpr int64_t kFinestDumpStep = 1;
constexpr int64_t kCoarsestDumpStep = 100'000'000'000;

// The coarsest step at which the times `earlier` < `later` (nanoseconds from
// the record's start) fall into two steps, each time rounded down to its
// step's start. Finer steps part them too: every step is ten times the next
// finer one.
int64_t StepThatParts(int64_t earlier, int64_t later);

// Whether `step` is one of the dump's steps.
bool IsDumpStep(int64_t step);

// The step as the dump's header states it: "100 us".
std::string TimescaleText(int64_t step);
