#pragma once

#include <cstdint>
#include <functional>

// Milliseconds of the monotonic clock, 32 bits, wrapping.
uint32_t GetTickCount();

// Replaces the clock behind GetTickCount(); an empty function restores it.
void setTickSource(std::function<uint32_t()> source);
