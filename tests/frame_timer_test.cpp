// The frame timer against the real monotonic clock.
#include "frame_timer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

TEST(FrameTimer, LapMeasuresAKnownSleepAndStartsAfresh) {
    FrameTimer timer;
    timer.start();
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    double slept = timer.lap();
    EXPECT_GE(slept, 0.06);
    EXPECT_LT(slept, 2.0);
    double next = timer.lap();  // measured from the end of the previous lap
    EXPECT_GE(next, 0.0);
    EXPECT_LT(next, slept);
}

// Every timer shares the one frequency: two timers started together measure
// the same interval as the monotonic clock does.
TEST(FrameTimer, TwoTimersAgreeWithTheMonotonicClock) {
    FrameTimer first, second;
    auto began = std::chrono::steady_clock::now();
    first.start();
    second.start();
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    double a = first.lap(), b = second.lap();
    double clock = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    EXPECT_GE(a, 0.03);
    EXPECT_NEAR(a, b, 0.005);
    EXPECT_LE(b, clock);
}

}  // namespace
