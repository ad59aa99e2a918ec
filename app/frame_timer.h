// Seconds between frames, from the monotonic counter.
#pragma once

#include <cstdint>

class FrameTimer {
public:
    static std::int64_t counterFrequency;  // ticks a second; queried by the first instance

    FrameTimer();
    virtual ~FrameTimer();

    void start();  // takes the reading the first lap measures from
    double lap();  // seconds since the last start or lap; 0 without a frequency

private:
    std::int64_t lastCounter = 0;
};

extern FrameTimer frameTimer;
