// The inspector's blend arithmetic against results worked out by hand: every
// factor of both lists, clamping above 1, and GL_SRC_ALPHA_SATURATE.
#include "blend_arithmetic.h"

#include <gtest/gtest.h>

namespace {

// Feeds one fixed source and destination colour to the inspector's factor and result functions and
// compares the four channels with worked tables. The eight channel values all differ, so a factor
// that reads the wrong channel gives a wrong number. The functions are called directly, without
// drawing anything.
const Rgba source{0.8f, 0.4f, 0.2f, 0.6f};
const Rgba destination{0.5f, 0.25f, 1.0f, 0.3f};

// The tolerance covers float rounding: 1 - 0.8f is not exactly the float 0.2f, so an equality test
// would fail on right answers.
void expectNear(const Rgba& got, const Rgba& want) {
    EXPECT_NEAR(got.r, want.r, 1e-6);
    EXPECT_NEAR(got.g, want.g, 1e-6);
    EXPECT_NEAR(got.b, want.b, 1e-6);
    EXPECT_NEAR(got.a, want.a, 1e-6);
}

TEST(BlendArithmetic, EachFactorHasItsValuePerChannel) {
    const struct {
        GLenum factor;
        const char* name;
        Rgba value;
    } cases[] = {
        {GL_ZERO, "GL_ZERO", {0, 0, 0, 0}},
        {GL_ONE, "GL_ONE", {1, 1, 1, 1}},
        {GL_SRC_COLOR, "GL_SRC_COLOR", {0.8f, 0.4f, 0.2f, 0.6f}},
        {GL_ONE_MINUS_SRC_COLOR, "GL_ONE_MINUS_SRC_COLOR", {0.2f, 0.6f, 0.8f, 0.4f}},
        {GL_DST_COLOR, "GL_DST_COLOR", {0.5f, 0.25f, 1.0f, 0.3f}},
        {GL_ONE_MINUS_DST_COLOR, "GL_ONE_MINUS_DST_COLOR", {0.5f, 0.75f, 0.0f, 0.7f}},
        {GL_SRC_ALPHA, "GL_SRC_ALPHA", {0.6f, 0.6f, 0.6f, 0.6f}},
        {GL_ONE_MINUS_SRC_ALPHA, "GL_ONE_MINUS_SRC_ALPHA", {0.4f, 0.4f, 0.4f, 0.4f}},
        {GL_DST_ALPHA, "GL_DST_ALPHA", {0.3f, 0.3f, 0.3f, 0.3f}},
        {GL_ONE_MINUS_DST_ALPHA, "GL_ONE_MINUS_DST_ALPHA", {0.7f, 0.7f, 0.7f, 0.7f}},
        // min(As, 1 - Ad) = min(0.6, 0.7) for colour, 1 for alpha.
        {GL_SRC_ALPHA_SATURATE, "GL_SRC_ALPHA_SATURATE", {0.6f, 0.6f, 0.6f, 1.0f}},
    };
    // A failed row does not stop the loop, and the trace tells which factor it was.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        expectNear(blendFactorValue(c.factor, source, destination), c.value);
    }
    // The table has min(0.6, 0.7), where source alpha wins. An alpha of 0.2 leaves it winning over
    // 0.8, while 0.9 makes 1 - Ad = 0.1 the smaller one.
    Rgba lowAlpha{0.5f, 0.5f, 0.5f, 0.2f};
    expectNear(blendFactorValue(GL_SRC_ALPHA_SATURATE, source, lowAlpha), {0.6f, 0.6f, 0.6f, 1.0f});
    Rgba highAlpha{0.5f, 0.5f, 0.5f, 0.9f};
    expectNear(blendFactorValue(GL_SRC_ALPHA_SATURATE, source, highAlpha), {0.1f, 0.1f, 0.1f, 1.0f});
}

// For straight alpha, red is 0.8 * 0.6 + 0.5 * 0.4 = 0.68 and alpha is 0.6 * 0.6 + 0.3 * 0.4 =
// 0.48.
TEST(BlendArithmetic, ResultsAreSumsClampedToOne) {
    const struct {
        GLenum sourceFactor, destinationFactor;
        Rgba result;
    } cases[] = {
        {GL_ONE, GL_ONE, {1.0f, 0.65f, 1.0f, 0.9f}},  // r and b clamped from 1.3 and 1.2
        {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, {0.68f, 0.34f, 0.52f, 0.48f}},
        {GL_ZERO, GL_SRC_COLOR, {0.4f, 0.1f, 0.2f, 0.18f}},
        {GL_DST_COLOR, GL_ZERO, {0.4f, 0.1f, 0.2f, 0.18f}},
        {GL_SRC_ALPHA_SATURATE, GL_ONE, {0.98f, 0.49f, 1.0f, 0.9f}},
        {GL_ONE_MINUS_DST_ALPHA, GL_DST_ALPHA, {0.71f, 0.355f, 0.44f, 0.51f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.sourceFactor) + ", " + std::to_string(c.destinationFactor));
        expectNear(blendResult(c.sourceFactor, c.destinationFactor, source, destination), c.result);
    }
}

// GL_DST_COLOR must give false although its own alpha channel, in the table above, is the
// destination's alpha.
TEST(BlendArithmetic, OnlyTheDestinationAlphaFactorsReadDestinationAlpha) {
    for (GLenum f : {GL_DST_ALPHA, GL_ONE_MINUS_DST_ALPHA, GL_SRC_ALPHA_SATURATE}) EXPECT_TRUE(readsDestinationAlpha(f));
    for (GLenum f : {GL_ZERO, GL_ONE, GL_DST_COLOR, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_COLOR})
        EXPECT_FALSE(readsDestinationAlpha(f));
}

}  // namespace
