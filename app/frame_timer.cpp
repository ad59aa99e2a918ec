#include "frame_timer.h"

#include "clock.h"

std::int64_t FrameTimer::counterFrequency = 0;

FrameTimer frameTimer;

FrameTimer::FrameTimer() {
    if (counterFrequency == 0) counterFrequency = queryCounterFrequency();
}

FrameTimer::~FrameTimer() {}

void FrameTimer::start() {
    lastCounter = queryCounter();
}

double FrameTimer::lap() {
    std::int64_t ticks = queryCounter() - lastCounter;
    double elapsed = counterFrequency != 0 ? double(ticks) / double(counterFrequency) : 0.0;
    // A second reading, as the measured frame ends after the division.
    lastCounter = queryCounter();
    return elapsed;
}
