// The fixed-function blend equation, worked out on doubles, for expected colours.
#pragma once

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <ostream>

// Straight components as fractions, 0 to 1, for colours and blend factors alike.
struct Rgba {
    double r, g, b, a;
};

inline std::ostream& operator<<(std::ostream& out, const Rgba& c) {
    return out << "(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}

// Gives one factor per channel, alpha included. The constant-colour factors are not modelled.
inline Rgba blendFactor(GLenum factor, const Rgba& s, const Rgba& d) {
    switch (factor) {
    case GL_ZERO: return {0, 0, 0, 0};
    case GL_ONE: return {1, 1, 1, 1};
    case GL_SRC_COLOR: return s;
    case GL_ONE_MINUS_SRC_COLOR: return {1 - s.r, 1 - s.g, 1 - s.b, 1 - s.a};
    case GL_DST_COLOR: return d;
    case GL_ONE_MINUS_DST_COLOR: return {1 - d.r, 1 - d.g, 1 - d.b, 1 - d.a};
    case GL_SRC_ALPHA: return {s.a, s.a, s.a, s.a};
    case GL_ONE_MINUS_SRC_ALPHA: return {1 - s.a, 1 - s.a, 1 - s.a, 1 - s.a};
    case GL_DST_ALPHA: return {d.a, d.a, d.a, d.a};
    case GL_ONE_MINUS_DST_ALPHA: return {1 - d.a, 1 - d.a, 1 - d.a, 1 - d.a};
    case GL_SRC_ALPHA_SATURATE: {
        // With a source alpha of 0.75 over a destination alpha of 0.5, colour gets min(0.75, 0.5)
        // = 0.5, while alpha's factor is 1.
        double f = std::min(s.a, 1 - d.a);
        return {f, f, f, 1};
    }
    }
    // No factor of colours between 0 and 1 is negative, so -1 marks one that is not modelled.
    return {-1, -1, -1, -1};
}

// What the framebuffer holds after blending s over d, rounded to its 8 bits.
inline Rgba blendOver(GLenum source, GLenum destination, const Rgba& s, const Rgba& d) {
    // Both factors come from the colours before blending.
    Rgba sf = blendFactor(source, s, d), df = blendFactor(destination, s, d);
    auto channel = [](double src, double fs, double dst, double fd) {
        // The sum is clamped before rounding: 0.8 · 0.5 + 0.2 · 0.5 = 0.5 becomes 128/255.
        return std::round(std::clamp(src * fs + dst * fd, 0.0, 1.0) * 255.0) / 255.0;
    };
    return {channel(s.r, sf.r, d.r, df.r), channel(s.g, sf.g, d.g, df.g), channel(s.b, sf.b, d.b, df.b),
            channel(s.a, sf.a, d.a, df.a)};
}

// The default lets each channel be two 8-bit steps off, but not three.
inline bool nearlyEqual(const Rgba& x, const Rgba& y, double tolerance = 2.5 / 255.0) {
    return std::abs(x.r - y.r) <= tolerance && std::abs(x.g - y.g) <= tolerance &&
           std::abs(x.b - y.b) <= tolerance && std::abs(x.a - y.a) <= tolerance;
}
