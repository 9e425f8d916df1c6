#include "record/DumpStep.h"

#include <array>

int64_t StepThatParts(int64_t earlier, int64_t later) {
    int64_t step = kFinestDumpStep;
    while (step < kCoarsestDumpStep && earlier / (step * 10) != later / (step * 10)) step *= 10;
    return step;
}

bool IsDumpStep(int64_t step) {
    for (int64_t each = kFinestDumpStep; each <= kCoarsestDumpStep; each *= 10)
        if (step == each) return true;
    return false;
}

std::string TimescaleText(int64_t step) {
    static constexpr std::array<const char*, 4> kUnits{"ns", "us", "ms", "s"};
    size_t unit = 0;
    while (unit + 1 < kUnits.size() && step >= 1000) {
        step /= 1000;
        ++unit;
    }
    return std::to_string(step) + " " + kUnits[unit];
}
