// Spinning layers, driven frame by frame with chosen elapsed times.
#include "gl_window.h"
#include "render_window.h"

#include <gtest/gtest.h>

namespace {

// The window is opened once for the whole suite, while the layers sit in a scene shared by its
// tests, so the angle, spin switch and visibility are reset before each one.
class Spin : public ::testing::Test {
protected:
    static void SetUpTestSuite() { openTestWindow(); }
    void SetUp() override {
        scene.front.spinAngle = scene.back.spinAngle = 0.0f;
        scene.front.spinning = scene.back.spinning = 0;
        scene.front.visible = scene.back.visible = 1;
    }
};

TEST_F(Spin, NothingTurnsUntilSpinningIsSwitchedOn) {
    advanceSpins(scene, 12.5);  // however long start-up took
    EXPECT_EQ(scene.front.spinAngle, 0.0f);
    EXPECT_EQ(scene.back.spinAngle, 0.0f);
}

TEST_F(Spin, TurnsAHundredDegreesASecondHiddenOrNot) {
    scene.front.spinning = 1;
    scene.back.spinning = 1;
    scene.back.visible = 0;
    // Steps of 25 and 50 degrees add up to 75, on the hidden layer too.
    advanceSpins(scene, 0.25);
    advanceSpins(scene, 0.5);
    EXPECT_FLOAT_EQ(scene.front.spinAngle, 75.0f);
    EXPECT_FLOAT_EQ(scene.back.spinAngle, 75.0f);
}

TEST_F(Spin, StoppedSpinningResumesFromTheStoppedAngle) {
    scene.back.spinning = 1;
    advanceSpins(scene, 0.4);
    scene.back.spinning = 0;
    // The first 0.4 s gives 40 degrees, these 3 s add nothing, and the later 0.1 s brings it to
    // 50.
    advanceSpins(scene, 3.0);
    EXPECT_FLOAT_EQ(scene.back.spinAngle, 40.0f);
    scene.back.spinning = 1;
    advanceSpins(scene, 0.1);
    EXPECT_FLOAT_EQ(scene.back.spinAngle, 50.0f);
}

TEST_F(Spin, WrapsIntoOneTurnAndKeepsItsSmallStepsForever) {
    // 350 + 20 passes the full turn and leaves 10; 359.5 + 0.5 lands on 360 itself, which must
    // read 0; 10800.5 s is 1,080,050 degrees, 3000 turns and 50.
    const struct {
        float start;
        double seconds;
        float expected;
    } cases[] = {
        {350.0f, 0.2, 10.0f},
        {0.0f, 3.6, 0.0f},
        {359.5f, 0.005, 0.0f},
        {0.0f, 10800.0 + 0.5, 50.0f},  // three hours in one frame
    };
    for (const auto& c : cases) {
        TextureLayer layer = scene.front;
        layer.spinning = 1;
        layer.spinAngle = c.start;
        advanceSpin(layer, c.seconds);
        EXPECT_NEAR(layer.spinAngle, c.expected, 1e-3) << c.start << " + " << c.seconds << " s";
        EXPECT_GE(layer.spinAngle, 0.0f);
        EXPECT_LT(layer.spinAngle, 360.0f);
    }
    // After three hours at 5,000 frames a second one frame's step must still count.
    TextureLayer layer = scene.front;
    layer.spinning = 1;
    for (int frame = 0; frame < 3 * 3600; ++frame) advanceSpin(layer, 1.0);
    // The loop made 3000 whole turns. A float left at 1,080,000 has steps of 0.125, so adding 0.02
    // would change nothing.
    float before = layer.spinAngle;
    advanceSpin(layer, 1.0 / 5000.0);
    EXPECT_NEAR(layer.spinAngle - before, 0.02f, 1e-4);
}

}  // namespace
