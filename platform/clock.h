// The high-resolution counter: the monotonic clock, as ticks and ticks a second.
#pragma once

#include <cstdint>

std::int64_t queryCounterFrequency();  // ticks per second, never 0 here
std::int64_t queryCounter();           // ticks since an arbitrary fixed point
