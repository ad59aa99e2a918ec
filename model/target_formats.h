// The framebuffer formats the scene can be drawn into, as data: the window
// itself (row 0), or an off-screen target of one of GL's renderable formats,
// each with the bits its channels store, whether they are floats, and whether
// it stores sRGB-encoded colour. And a CPU model of each: what a linear
// colour becomes once stored there.
#pragma once

#include <GL/gl.h>

struct TargetFormat {
    const char* label;      // the enumerant's name, as the lists show it; "window" for row 0
    GLenum internalFormat;  // 0 for the window
    int bits[4];            // red, green, blue, alpha; 0: the channel is not stored
    bool floating;          // values are floats: nothing clamps
    bool srgb;              // colour stored encoded, blended in linear light
};

const int targetFormatCount = 11;
extern const TargetFormat TargetFormats[targetFormatCount];

struct SceneState;
// The row the scene record's target holds, within the table (0 otherwise).
const TargetFormat& sceneTargetFormat(const SceneState& scene);

// One channel as the format stores it: clamped to 0..1 and rounded to its
// steps for fixed point, rounded to the float's precision for floats; sRGB
// colour channels encoded first. A channel the format lacks reads 1 (alpha)
// or 0.
float storedChannel(const TargetFormat& format, int channel, float linear);

// A stored colour channel as blending reads it: sRGB decoded to linear.
float blendedChannel(const TargetFormat& format, int channel, float stored);

// The smallest difference the format can store around the value: one step of
// fixed point, one unit in the last place for floats.
float formatStep(const TargetFormat& format, int channel, float value);

// How the context rounds a blended value as it stores it in a float format
// of fewer bits than a float's: to the nearest, as the format's conversions
// say, or toward zero, as Mesa's llvmpipe does. Nearest until learnt.
enum class SmallFloatRounding { Nearest, TowardZero };
void setSmallFloatRounding(SmallFloatRounding rounding);
SmallFloatRounding smallFloatRounding();
// A value as such a float of that many bits (16, 11 or 10) stores it.
float roundedToSmallFloat(float value, int bits);

float srgbEncoded(float linear);
float srgbDecoded(float encoded);
