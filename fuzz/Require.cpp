/*
 * Does nothing when the condition holds, otherwise names the broken invariant on standard error
 * and aborts.
 */
#include "Require.h"

#include <cstdio>
#include <cstdlib>

void Require(bool holds, const char* invariant) {
    if (holds) return;
    std::fprintf(stderr, "Broken invariant: %s\n", invariant);
    std::abort();
}
