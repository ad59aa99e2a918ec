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

TEST(FrameTimer, FrequencyIsQueriedOnceForTheClass) {
    const std::int64_t real = FrameTimer::counterFrequency;
    ASSERT_GT(real, 0) << "the static instance queried it";
    FrameTimer::counterFrequency = 12345;
    FrameTimer another;
    EXPECT_EQ(FrameTimer::counterFrequency, 12345);
    FrameTimer::counterFrequency = 0;
    FrameTimer fresh;
    EXPECT_EQ(FrameTimer::counterFrequency, real);
}

TEST(FrameTimer, NoFrequencyGivesNoElapsedTime) {
    const std::int64_t real = FrameTimer::counterFrequency;
    FrameTimer timer;
    timer.start();
    FrameTimer::counterFrequency = 0;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(timer.lap(), 0.0);
    FrameTimer::counterFrequency = real;
}

}  // namespace
