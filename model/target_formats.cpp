/*
 * Computes what a render target does to a channel's value. storedChannel gives what a format keeps
 * of a linear value, blendedChannel turns a kept value into the one blending works with, and
 * formatStep gives the spacing between neighbouring values. The bit counts come from the
 * TargetFormats table. Rounding of the small floats follows one setting shared by all callers, so
 * it must be set before the values that should follow it.
 */
#define GL_GLEXT_PROTOTYPES
#include "target_formats.h"

#include "scene_state.h"

#include <GL/glext.h>

#include <algorithm>
#include <cmath>

// Scenes refer to these rows by index, and row 0 must stay the window: rows out of range fall back
// on it. A bit count of 0 means the format lacks that channel.
const TargetFormat TargetFormats[targetFormatCount] = {
    {"window", 0, {8, 8, 8, 8}, false, false},
    {"GL_RGBA8", GL_RGBA8, {8, 8, 8, 8}, false, false},
    {"GL_SRGB8_ALPHA8", GL_SRGB8_ALPHA8, {8, 8, 8, 8}, false, true},
    {"GL_RGBA16F", GL_RGBA16F, {16, 16, 16, 16}, true, false},
    {"GL_RGBA32F", GL_RGBA32F, {32, 32, 32, 32}, true, false},
    {"GL_RGB10_A2", GL_RGB10_A2, {10, 10, 10, 2}, false, false},
    {"GL_R11F_G11F_B10F", GL_R11F_G11F_B10F, {11, 11, 10, 0}, true, false},
    {"GL_RGB565", GL_RGB565, {5, 6, 5, 0}, false, false},
    {"GL_RGB8", GL_RGB8, {8, 8, 8, 0}, false, false},
    {"GL_RGBA16", GL_RGBA16, {16, 16, 16, 16}, false, false},
    {"GL_RGBA4", GL_RGBA4, {4, 4, 4, 4}, false, false},
};

const TargetFormat& sceneTargetFormat(const SceneState& scene) {
    int row = scene.renderTarget;
    return TargetFormats[row >= 0 && row < targetFormatCount ? row : 0];
}

namespace {

// The mantissa bits of a float format's channel: half 10, single 23, and
// the unsigned 11- and 10-bit floats 6 and 5.
int mantissaBits(int bits) { return bits == 16 ? 10 : bits == 32 ? 23 : bits == 11 ? 6 : 5; }

SmallFloatRounding rounding = SmallFloatRounding::Nearest;

}  // namespace

void setSmallFloatRounding(SmallFloatRounding r) { rounding = r; }
SmallFloatRounding smallFloatRounding() { return rounding; }

float roundedToSmallFloat(float value, int bits) {
    // A 32-bit channel is the float itself, and infinity and NaN have no exponent to work with.
    if (bits == 32 || value == 0.0f || !std::isfinite(value)) return value;
    if ((bits == 11 || bits == 10) && value < 0.0f) return 0.0f;  // no sign bit
    int exponent = 0;
    std::frexp(value, &exponent);  // value = mantissa × 2^exponent, 0.5 ≤ |mantissa| < 1
    // Below the smallest normal (2^-14 for all three) a fixed step.
    int step = std::max(exponent, -13) - 1 - mantissaBits(bits);
    // step is the power of two of the last bit kept. For 0.1 in a half the exponent is -3 and step
    // -3 - 1 - 10 = -14, so 0.1 is 1638.4 steps and is kept as 1638 / 16384, about 0.09998.
    float scaled = std::ldexp(value, -step);
    float whole = rounding == SmallFloatRounding::Nearest ? std::nearbyint(scaled) : std::trunc(scaled);
    float rounded = std::ldexp(whole, step);
    // Tested after rounding, which can carry a value over: in a half to the nearest, 65519 comes
    // down to 65504, but 65520 goes up to 65536 and so to infinity.
    float largest = bits == 16 ? 65504.0f : bits == 11 ? 65024.0f : 64512.0f;
    if (std::fabs(rounded) <= largest) return rounded;
    // Past the largest: infinity when rounded to the nearest, the largest toward zero.
    return rounding == SmallFloatRounding::Nearest ? std::copysign(INFINITY, value) : std::copysign(largest, value);
}

float srgbEncoded(float linear) {
    linear = std::min(1.0f, std::max(0.0f, linear));
    return linear <= 0.0031308f ? linear * 12.92f : 1.055f * std::pow(linear, 1.0f / 2.4f) - 0.055f;
}

float srgbDecoded(float encoded) {
    return encoded <= 0.04045f ? encoded / 12.92f : std::pow((encoded + 0.055f) / 1.055f, 2.4f);
}

float storedChannel(const TargetFormat& format, int channel, float linear) {
    int bits = format.bits[channel];
    // A missing colour channel reads as 0 and a missing alpha as 1, so a format without alpha
    // counts as opaque.
    if (bits == 0) return channel == 3 ? 1.0f : 0.0f;
    if (format.floating) return roundedToSmallFloat(linear, bits);
    float v = format.srgb && channel < 3 ? srgbEncoded(linear) : std::min(1.0f, std::max(0.0f, linear));
    float top = float((1 << bits) - 1);
    // A 2-bit alpha has a top of 3: 0.5 becomes 1.5, rounds to 2 and is kept as about 0.667.
    return std::nearbyint(v * top) / top;
}

float blendedChannel(const TargetFormat& format, int channel, float stored) {
    // sRGB targets blend in linear light, so colour is decoded first; alpha is never encoded.
    return format.srgb && channel < 3 ? srgbDecoded(stored) : stored;
}

float formatStep(const TargetFormat& format, int channel, float value) {
    int bits = format.bits[channel];
    if (bits == 0) return 0.0f;
    if (!format.floating) return 1.0f / float((1 << bits) - 1);
    int exponent = 0;
    // At 0 the spacing at 1 is given: its exponent is 1, which in a half makes 2^-10.
    std::frexp(value == 0.0f ? 1.0f : value, &exponent);
    return std::ldexp(1.0f, exponent - 1 - mantissaBits(bits));
}
