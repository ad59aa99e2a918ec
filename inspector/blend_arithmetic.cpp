/*
 * Works out one pixel's blend in floats, keeping no state between calls. blendResult asks
 * blendFactorValue what each factor is worth per channel, then weights, adds and clamps. fromBytes
 * brings framebuffer bytes into the 0..1 range this needs, and toByte takes results back.
 */
#include "blend_arithmetic.h"

#include <algorithm>
#include <cmath>

namespace {

Rgba all(float v) { return {v, v, v, v}; }

float clamped(float v) { return std::min(1.0f, std::max(0.0f, v)); }

}  // namespace

Rgba blendFactorValue(GLenum factor, const Rgba& s, const Rgba& d) {
    switch (factor) {
    case GL_ZERO: return all(0);
    case GL_ONE: return all(1);
    case GL_SRC_COLOR: return s;
    case GL_ONE_MINUS_SRC_COLOR: return {1 - s.r, 1 - s.g, 1 - s.b, 1 - s.a};
    case GL_DST_COLOR: return d;
    case GL_ONE_MINUS_DST_COLOR: return {1 - d.r, 1 - d.g, 1 - d.b, 1 - d.a};
    case GL_SRC_ALPHA: return all(s.a);
    case GL_ONE_MINUS_SRC_ALPHA: return all(1 - s.a);
    case GL_DST_ALPHA: return all(d.a);
    case GL_ONE_MINUS_DST_ALPHA: return all(1 - d.a);
    // With source alpha 0.75 and destination alpha 0.5, f is min(0.75, 1 - 0.5) = 0.5, so the
    // factor is {0.5, 0.5, 0.5, 1}.
    case GL_SRC_ALPHA_SATURATE: {
        float f = std::min(s.a, 1 - d.a);
        return {f, f, f, 1};
    }
    default: return all(0);  // no factor of the two lists
    }
}

Rgba blendResult(GLenum sourceFactor, GLenum destinationFactor, const Rgba& s, const Rgba& d) {
    Rgba fs = blendFactorValue(sourceFactor, s, d), fd = blendFactorValue(destinationFactor, s, d);
    return {clamped(s.r * fs.r + d.r * fd.r), clamped(s.g * fs.g + d.g * fd.g), clamped(s.b * fs.b + d.b * fd.b),
            clamped(s.a * fs.a + d.a * fd.a)};
}

bool readsDestinationAlpha(GLenum factor) {
    return factor == GL_DST_ALPHA || factor == GL_ONE_MINUS_DST_ALPHA || factor == GL_SRC_ALPHA_SATURATE;
}

// Rounds to nearest, so 0.5 becomes 127.5 and then 128, and a byte that went through fromBytes
// comes back unchanged.
int toByte(float channel) { return int(std::lround(clamped(channel) * 255.0f)); }

Rgba fromBytes(const unsigned char rgba[4]) {
    return {rgba[0] / 255.0f, rgba[1] / 255.0f, rgba[2] / 255.0f, rgba[3] / 255.0f};
}
