#include "port/SpinLoop.h"

// Out of line so that every caller runs the very same instructions; the empty
// asm makes the counter opaque, so the compiler can neither drop the loop nor
// fold its iterations together.
__attribute__((noinline)) void SpinLoop(uint32_t count) {
    while (count != 0) {
        --count;
        asm volatile("" : "+r"(count));
    }
}

void DelayUs(uint32_t microseconds, const std::atomic<int32_t>& loopsPerUs,
             const std::atomic<bool>* abandon, void (*spin)(uint32_t)) {
    for (uint32_t pass = 0; pass < microseconds; ++pass) {
        if (abandon != nullptr && abandon->load(std::memory_order_relaxed)) return;
        spin(LoopsPerMicrosecond(loopsPerUs.load(std::memory_order_relaxed)));
    }
}
