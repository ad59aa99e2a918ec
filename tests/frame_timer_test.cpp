// The frame timer against the real monotonic clock.
#include "frame_timer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

// A second timer shares the one frequency: started together, both measure the
// interval as the monotonic clock does.
TEST(FrameTimer, LapMeasuresAKnownSleepAndStartsAfresh) {
    FrameTimer timer, other;
    auto began = std::chrono::steady_clock::now();
    timer.start();
    other.start();
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    double slept = timer.lap(), alike = other.lap();
    double clock = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    EXPECT_GE(slept, 0.06);
    EXPECT_LE(slept, clock);
    EXPECT_LE(alike, clock);
    EXPECT_NEAR(slept, alike, 0.02);  // a wrong frequency is off by a factor
    double next = timer.lap();  // measured from the end of the previous lap
    EXPECT_GE(next, 0.0);
    EXPECT_LT(next, slept);
}

}  // namespace
