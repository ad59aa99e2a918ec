/*
 * Wraps the steady clock, which changes to the wall clock never move.
 */
#include "clock.h"

#include <chrono>

using Clock = std::chrono::steady_clock;

std::int64_t queryCounterFrequency() {
    // Inverts the tick's length: a period of 1/1000 s would give 1000.
    return std::int64_t(Clock::period::den / Clock::period::num);
}

std::int64_t queryCounter() {
    return std::int64_t(Clock::now().time_since_epoch().count());
}
