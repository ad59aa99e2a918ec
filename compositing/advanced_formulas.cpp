/*
 * Works out one pixel in three steps: both colours are divided by their alpha, the equation's f is
 * taken of the two, and the parts are summed by how much each side covers. Separable equations
 * take f channel by channel, while the four HSL ones need the whole colour and go through setLum
 * and setLumSat. No state is kept between calls.
 */
#define GL_GLEXT_PROTOTYPES
#include "advanced_formulas.h"

#include <GL/glext.h>

#include <algorithm>
#include <cmath>

namespace {

struct Rgb {
    float c[3];
};

// The first argument picks the branch: hard light passes the source there, overlay the
// destination. With a = 0.75 and b = 0.5 the result is 1 - 2 * 0.25 * 0.5 = 0.75.
float overlayLike(float a, float b) { return a <= 0.5f ? 2.0f * a * b : 1.0f - 2.0f * (1.0f - a) * (1.0f - b); }

float colourDodge(float s, float d) {
    // Tested first, so black stays black even under a source of 1; the next test keeps the divisor
    // above zero.
    if (d <= 0.0f) return 0.0f;
    if (s >= 1.0f) return 1.0f;
    return std::min(1.0f, d / (1.0f - s));
}

float colourBurn(float s, float d) {
    if (d >= 1.0f) return 1.0f;
    if (s <= 0.0f) return 0.0f;
    return 1.0f - std::min(1.0f, (1.0f - d) / s);
}

float softLight(float s, float d) {
    if (s <= 0.5f) return d - (1.0f - 2.0f * s) * d * (1.0f - d);
    if (d <= 0.25f) return d + (2.0f * s - 1.0f) * d * ((16.0f * d - 12.0f) * d + 3.0f);
    return d + (2.0f * s - 1.0f) * (std::sqrt(d) - d);
}

// One channel's f, for the separable equations.
float separable(GLenum equation, float s, float d) {
    switch (equation) {
    case GL_MULTIPLY_KHR: return s * d;
    case GL_SCREEN_KHR: return s + d - s * d;
    case GL_OVERLAY_KHR: return overlayLike(d, s);
    case GL_DARKEN_KHR: return std::min(s, d);
    case GL_LIGHTEN_KHR: return std::max(s, d);
    case GL_COLORDODGE_KHR: return colourDodge(s, d);
    case GL_COLORBURN_KHR: return colourBurn(s, d);
    case GL_HARDLIGHT_KHR: return overlayLike(s, d);
    case GL_SOFTLIGHT_KHR: return softLight(s, d);
    case GL_DIFFERENCE_KHR: return std::fabs(d - s);
    case GL_EXCLUSION_KHR: return s + d - 2.0f * s * d;
    default: return d;
    }
}

float lum(const Rgb& c) { return 0.30f * c.c[0] + 0.59f * c.c[1] + 0.11f * c.c[2]; }
float minOf(const Rgb& c) { return std::min(std::min(c.c[0], c.c[1]), c.c[2]); }
float maxOf(const Rgb& c) { return std::max(std::max(c.c[0], c.c[1]), c.c[2]); }
float sat(const Rgb& c) { return maxOf(c) - minOf(c); }

// The base colour with the luminosity of another, clipped back into 0..1
// keeping that luminosity.
Rgb setLum(const Rgb& base, const Rgb& withLum) {
    Rgb c;
    float shift = lum(withLum) - lum(base);
    for (int i = 0; i < 3; ++i) c.c[i] = base.c[i] + shift;
    float l = lum(c), low = minOf(c), high = maxOf(c);
    if (low < 0.0f) {
        // One factor pulls every channel towards l, which holds the luminosity because lum's
        // weights sum to 1. With l = 0.2 and low = -0.2, the lowest becomes 0.2 - 0.4 * 0.2 / 0.4
        // = 0.
        for (float& v : c.c) v = l + (v - l) * l / (l - low);
    } else if (high > 1.0f) {
        for (float& v : c.c) v = l + (v - l) * (1.0f - l) / (high - l);
    }
    return c;
}

// The base colour's hue with the saturation of one and luminosity of another.
Rgb setLumSat(const Rgb& base, const Rgb& withSat, const Rgb& withLum) {
    Rgb c;
    float baseSat = sat(base), low = minOf(base), wanted = sat(withSat);
    // Stretches the channels to run from 0 to wanted: 0.2, 0.4, 0.6 with wanted 0.2 become 0, 0.1,
    // 0.2. A grey base would divide by zero, so it becomes black and setLum makes it grey again.
    for (int i = 0; i < 3; ++i) c.c[i] = baseSat > 0.0f ? (base.c[i] - low) * wanted / baseSat : 0.0f;
    return setLum(c, withLum);
}

Rgb unpremultiplied(const float rgba[4]) {
    Rgb c;
    // Zero alpha gives black, which is harmless because that side's weights in the final sum are
    // then zero.
    for (int i = 0; i < 3; ++i) c.c[i] = rgba[3] == 0.0f ? 0.0f : rgba[i] / rgba[3];
    return c;
}

}  // namespace

void advancedBlend(GLenum equation, const float source[4], const float destination[4], float result[4]) {
    Rgb s = unpremultiplied(source), d = unpremultiplied(destination), f;
    switch (equation) {
    case GL_HSL_HUE_KHR: f = setLumSat(s, d, d); break;
    case GL_HSL_SATURATION_KHR: f = setLumSat(d, s, d); break;
    case GL_HSL_COLOR_KHR: f = setLum(s, d); break;
    case GL_HSL_LUMINOSITY_KHR: f = setLum(d, s); break;
    default:
        for (int i = 0; i < 3; ++i) f.c[i] = separable(equation, s.c[i], d.c[i]);
    }
    const float as = source[3], ad = destination[3];
    // Where both cover, f; where only one does, its own colour.
    const float both = as * ad, sourceOnly = as * (1.0f - ad), destinationOnly = ad * (1.0f - as);
    // The weights carry the alphas, so the sum is premultiplied again. Two alphas of 0.5 give
    // three weights of 0.25 and a result alpha of 0.75.
    for (int i = 0; i < 3; ++i) result[i] = f.c[i] * both + s.c[i] * sourceOnly + d.c[i] * destinationOnly;
    result[3] = both + sourceOnly + destinationOnly;
}
