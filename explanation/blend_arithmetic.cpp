/*
 * Works out the colour a layer leaves at one pixel, at three levels of precision. blendResult
 * computes in floats, byteBlendResult repeats the sum in 8-bit steps, and storedLayerResult picks
 * the arithmetic that suits a target's format. They take their factors from blendFactorValue,
 * through the source and destination helpers, so a factor's meaning is set in one place. Advanced
 * equations bypass the factors, a logic op replaces the blend, and the write mask comes last.
 * Nothing is kept between calls.
 */
#include "blend_arithmetic.h"

#include "advanced_formulas.h"

#include <algorithm>
#include <cmath>

namespace {

Rgba all(float v) { return {v, v, v, v}; }

// The argument order matters: std::max keeps its first argument when a comparison fails, so a NaN
// comes out as 0, and the rounding to bytes never meets one.
float clamped(float v) { return std::min(1.0f, std::max(0.0f, v)); }

Rgba constantOf(const LayerBlend& blend) {
    return {blend.constant[0], blend.constant[1], blend.constant[2], blend.constant[3]};
}

// One channel: the source and destination values, their factors, the
// equation; clamped as a fixed-point buffer stores it.
float blendChannel(GLenum equation, float s, float fs, float d, float fd, bool clamp = true) {
    auto stored = [&](float v) { return clamp ? clamped(v) : v; };
    switch (equation) {
    case GL_FUNC_SUBTRACT: return stored(s * fs - d * fd);
    case GL_FUNC_REVERSE_SUBTRACT: return stored(d * fd - s * fs);
    // Minimum and maximum take the bare values, without factors or clamp, so a value above 1 can
    // pass through.
    case GL_MIN: return std::min(s, d);
    case GL_MAX: return std::max(s, d);
    default: return stored(s * fs + d * fd);
    }
}

// Channels count 0 to 3 as r, g, b, a, the order of writeMask and of a format's bits; any other
// index reads alpha.
float channel(const Rgba& c, int i) { return i == 0 ? c.r : i == 1 ? c.g : i == 2 ? c.b : c.a; }

// An advanced equation on the premultiplied values as they are stored: the
// blend takes them within 0..1.
Rgba advancedResult(GLenum equation, const Rgba& s, const Rgba& d) {
    const float source[4] = {clamped(s.r), clamped(s.g), clamped(s.b), clamped(s.a)};
    const float destination[4] = {clamped(d.r), clamped(d.g), clamped(d.b), clamped(d.a)};
    float out[4];
    advancedBlend(equation, source, destination, out);
    return {clamped(out[0]), clamped(out[1]), clamped(out[2]), clamped(out[3])};
}

}  // namespace

Rgba blendFactorValue(GLenum factor, const Rgba& s, const Rgba& d, const Rgba& c, const Rgba& s1) {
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
    case GL_CONSTANT_COLOR: return c;
    case GL_ONE_MINUS_CONSTANT_COLOR: return {1 - c.r, 1 - c.g, 1 - c.b, 1 - c.a};
    case GL_CONSTANT_ALPHA: return all(c.a);
    case GL_ONE_MINUS_CONSTANT_ALPHA: return all(1 - c.a);
    case GL_SRC_ALPHA_SATURATE: {
        // With source alpha 0.75 over destination alpha 0.5 the colour factor is min(0.75, 0.5) =
        // 0.5: the source adds only as much as the pixel has room for.
        float f = std::min(s.a, 1 - d.a);
        return {f, f, f, 1};
    }
    case GL_SRC1_COLOR: return s1;
    case GL_ONE_MINUS_SRC1_COLOR: return {1 - s1.r, 1 - s1.g, 1 - s1.b, 1 - s1.a};
    case GL_SRC1_ALPHA: return all(s1.a);
    case GL_ONE_MINUS_SRC1_ALPHA: return all(1 - s1.a);
    default: return all(0);  // no blend factor
    }
}

Rgba sourceFactorValues(const LayerBlend& blend, const Rgba& s, const Rgba& d, const Rgba& s1) {
    Rgba colour = blendFactorValue(blend.colourSource, s, d, constantOf(blend), s1);
    // Only the alpha of the second lookup is kept. GL_SRC_ALPHA for colour and GL_ONE for alpha,
    // at source alpha 0.5, give (0.5, 0.5, 0.5, 1).
    colour.a = blendFactorValue(blend.alphaSource, s, d, constantOf(blend), s1).a;
    return colour;
}

Rgba destinationFactorValues(const LayerBlend& blend, const Rgba& s, const Rgba& d, const Rgba& s1) {
    Rgba colour = blendFactorValue(blend.colourDestination, s, d, constantOf(blend), s1);
    colour.a = blendFactorValue(blend.alphaDestination, s, d, constantOf(blend), s1).a;
    return colour;
}

Rgba blendResult(const LayerBlend& blend, const Rgba& s, const Rgba& d, const Rgba& s1) {
    // This must come before the factors: an advanced equation is no case of blendChannel, which
    // would simply add.
    if (isAdvancedEquation(blend.colourEquation)) return advancedResult(blend.colourEquation, s, d);
    Rgba fs = sourceFactorValues(blend, s, d, s1), fd = destinationFactorValues(blend, s, d, s1);
    GLenum ce = blend.colourEquation;
    return {blendChannel(ce, s.r, fs.r, d.r, fd.r), blendChannel(ce, s.g, fs.g, d.g, fd.g),
            blendChannel(ce, s.b, fs.b, d.b, fd.b), blendChannel(blend.alphaEquation, s.a, fs.a, d.a, fd.a)};
}

Rgba blendResult(GLenum sourceFactor, GLenum destinationFactor, const Rgba& s, const Rgba& d) {
    // Only the factors are set; the equations stay as LayerBlend starts them.
    LayerBlend blend;
    blend.colourSource = blend.alphaSource = sourceFactor;
    blend.colourDestination = blend.alphaDestination = destinationFactor;
    return blendResult(blend, s, d);
}

int logicOpByte(GLenum operation, int s, int d, unsigned mask) {
    unsigned r = 0;
    switch (operation) {
    case GL_CLEAR: r = 0; break;
    case GL_AND: r = s & d; break;
    case GL_AND_REVERSE: r = s & ~d; break;
    case GL_COPY: r = s; break;
    case GL_AND_INVERTED: r = ~s & d; break;
    case GL_NOOP: r = d; break;
    case GL_XOR: r = s ^ d; break;
    case GL_OR: r = s | d; break;
    case GL_NOR: r = ~(s | d); break;
    case GL_EQUIV: r = ~(s ^ d); break;
    case GL_INVERT: r = ~d; break;
    case GL_OR_REVERSE: r = s | ~d; break;
    case GL_COPY_INVERTED: r = ~s; break;
    case GL_OR_INVERTED: r = ~s | d; break;
    case GL_NAND: r = ~(s & d); break;
    case GL_SET: r = ~0u; break;
    default: r = s; break;  // no logic op: the fragment as it is
    }
    // The inversions also set the bits above the channel, which the mask clears: GL_COPY_INVERTED
    // of 0x0F is 0xFFFFFFF0 before it and 0xF0 after.
    return int(r & mask);
}

// 8-bit fixed point as the blender works it: each term's product rounded to a
// byte, then added (or subtracted) and saturated, where one rounding of the
// exact sum can differ by a step.
Rgba byteBlendResult(const LayerBlend& blend, const Rgba& source, const Rgba& destination, const Rgba& second) {
    auto byte = [](float v) { return int(std::lround(clamped(v) * 255.0f)); };
    auto unit = [&](const Rgba& c) {
        return Rgba{float(byte(c.r)) / 255.0f, float(byte(c.g)) / 255.0f, float(byte(c.b)) / 255.0f,
                    float(byte(c.a)) / 255.0f};
    };
    // Inputs are rounded to bytes first, so the factors derive from the rounded values too: alpha
    // 0.5 becomes 128/255 and its inverse 127/255.
    Rgba s = unit(source), d = unit(destination), s1 = unit(second);
    Rgba fs = sourceFactorValues(blend, s, d, s1), fd = destinationFactorValues(blend, s, d, s1);
    auto mul = [](int a, int b) {
        // Holds for a and b within 0..255. Source 3 at alpha 128 over destination 100 gives
        // 384/255, rounded to 2, plus 12700/255, rounded to 50: 52 in all, where rounding the
        // exact sum of 51.31 once gives 51.
        int t = a * b + 128;
        return (t + (t >> 8)) >> 8;  // a × b / 255, rounded
    };
    float out[4];
    for (int c = 0; c < 4; ++c) {
        GLenum equation = c < 3 ? blend.colourEquation : blend.alphaEquation;
        int sb = byte(channel(s, c)), db = byte(channel(d, c));
        int st = mul(sb, byte(channel(fs, c))), dt = mul(db, byte(channel(fd, c)));
        int r = equation == GL_FUNC_SUBTRACT           ? st - dt
                : equation == GL_FUNC_REVERSE_SUBTRACT ? dt - st
                : equation == GL_MIN                   ? std::min(sb, db)
                : equation == GL_MAX                   ? std::max(sb, db)
                                                       : st + dt;
        // A subtraction can fall below 0 and a sum rise to 510; both are brought back into a byte
        // here.
        out[c] = float(std::clamp(r, 0, 255)) / 255.0f;
    }
    return {out[0], out[1], out[2], out[3]};
}

Rgba layerResult(const LayerBlend& blend, const Rgba& s, const Rgba& d, const Rgba& s1) {
    Rgba out = isAdvancedEquation(blend.colourEquation) ? blendResult(blend, s, d) : byteBlendResult(blend, s, d, s1);
    // The logic op takes the source and destination themselves, not the blended colour, which it
    // discards.
    if (blend.logicOp != 0) {
        auto byteOf = [&](float source, float destination) {
            return float(logicOpByte(blend.logicOp, toByte(source), toByte(destination))) / 255.0f;
        };
        out = {byteOf(s.r, d.r), byteOf(s.g, d.g), byteOf(s.b, d.b), byteOf(s.a, d.a)};
    }
    // The mask comes after the logic op so that it holds for both paths. An unwritten channel
    // returns d as passed, not rounded to a byte.
    if (!blend.writeMask[0]) out.r = d.r;
    if (!blend.writeMask[1]) out.g = d.g;
    if (!blend.writeMask[2]) out.b = d.b;
    if (!blend.writeMask[3]) out.a = d.a;
    return out;
}

Rgba fragmentAsBlended(const TargetFormat& format, const Rgba& fragment) {
    bool bytes = !format.floating && !format.srgb;
    // A channel the format lacks has 0 bits and passes; one wider channel is enough to keep the
    // whole fragment in floats.
    for (int bits : format.bits) bytes = bytes && bits <= 8;
    if (!bytes) return fragment;
    auto byte = [](float v) { return float(std::lround(clamped(v) * 255.0f)) / 255.0f; };
    return {byte(fragment.r), byte(fragment.g), byte(fragment.b), byte(fragment.a)};
}

Rgba storedLayerResult(const TargetFormat& format, const LayerBlend& blend, const Rgba& s, const Rgba& stored,
                       const Rgba& s1) {
    if (format.internalFormat == 0) return layerResult(blend, s, stored, s1);
    // 8 bits a channel, linear: the window's fixed point, a lacking channel as it reads.
    bool eightBit = !format.floating && !format.srgb && blend.logicOp == 0 && !isAdvancedEquation(blend.colourEquation);
    // Narrower channels, such as 5 or 6 bits, go the general way below, since byteBlendResult
    // rounds to steps of 1/255 only.
    for (int bits : format.bits) eightBit = eightBit && (bits == 8 || bits == 0);
    if (eightBit) {
        // Blending reads a missing alpha as 1, so GL_DST_ALPHA is then 1 and its inverse 0,
        // whatever stored.a holds.
        Rgba there = {blendedChannel(format, 0, stored.r), blendedChannel(format, 1, stored.g),
                      blendedChannel(format, 2, stored.b), format.bits[3] == 0 ? 1.0f : stored.a};
        Rgba out = byteBlendResult(blend, s, there, s1);
        float v[4] = {out.r, out.g, out.b, out.a};
        for (int c = 0; c < 4; ++c) {
            // A missing channel takes the format's own value instead of the blend's. The mask is
            // tested after it, so an unwritten channel keeps what was stored in either case.
            if (format.bits[c] == 0) v[c] = storedChannel(format, c, 0.0f);
            if (!blend.writeMask[c]) v[c] = channel(stored, c);
        }
        return {v[0], v[1], v[2], v[3]};
    }
    float d[4], out[4];
    // Factors and equations use these values as blending reads them; the logic op and the mask
    // below go back to stored, which holds what the buffer has.
    for (int c = 0; c < 4; ++c) d[c] = blendedChannel(format, c, channel(stored, c));
    Rgba there = {d[0], d[1], d[2], d[3]};
    Rgba fs = sourceFactorValues(blend, s, there, s1), fd = destinationFactorValues(blend, s, there, s1);
    bool advanced = isAdvancedEquation(blend.colourEquation);
    // An advanced equation mixes all channels, so it is worked out once before the loop, which
    // then only stores its parts.
    Rgba blended = advanced ? advancedResult(blend.colourEquation, s, there) : Rgba();
    for (int c = 0; c < 4; ++c) {
        GLenum equation = c < 3 ? blend.colourEquation : blend.alphaEquation;
        out[c] = storedChannel(format, c,
                               advanced ? channel(blended, c)
                                        : blendChannel(equation, channel(s, c), channel(fs, c), d[c], channel(fd, c),
                                                       !format.floating));
        // A logic op works on the stored bits of a fixed-point buffer, instead
        // of blending; a float or sRGB one it leaves alone, but blending stays
        // off all the same: the fragment is stored as it is.
        if (blend.logicOp != 0 && (format.floating || format.srgb)) out[c] = storedChannel(format, c, channel(s, c));
        else if (blend.logicOp != 0 && format.bits[c] > 0) {
            // The channel's largest value: 31 for 5 bits, 1023 for 10. It scales both sides to
            // integers, masks the result and scales it back. A channel of 0 bits skips this and
            // keeps what storedChannel gave.
            unsigned top = (1u << format.bits[c]) - 1;
            int source = int(std::lround(clamped(channel(s, c)) * float(top)));
            int there = int(std::lround(channel(stored, c) * float(top)));
            out[c] = float(logicOpByte(blend.logicOp, source, there, top)) / float(top);
        }
        // Last, so that it overrides blend and logic op alike.
        if (!blend.writeMask[c]) out[c] = channel(stored, c);
    }
    return {out[0], out[1], out[2], out[3]};
}

int alphaCoverage(float alpha, int samples) {
    // Written as a negation so that NaN also covers nothing.
    if (!(alpha > 0.0f)) return 0;
    // With 4 samples, alpha 0.1 covers 1 and alpha 0.5 covers 3; alpha 1 would come to 5 and is
    // held to 4.
    return std::min(samples, int(std::floor(alpha * float(samples))) + 1);
}

Rgba coveredResult(const TargetFormat& format, int covered, int samples, const Rgba& blended, const Rgba& destination) {
    // samples must not be 0. With 3 of 4 covered, the blended colour weighs 0.75 and the
    // destination 0.25, and the format rounds only their sum.
    float share = float(covered) / float(samples), out[4];
    for (int c = 0; c < 4; ++c)
        out[c] = storedChannel(format, c, share * channel(blended, c) + (1.0f - share) * channel(destination, c));
    return {out[0], out[1], out[2], out[3]};
}

bool readsDestinationAlpha(GLenum factor) {
    return factor == GL_DST_ALPHA || factor == GL_ONE_MINUS_DST_ALPHA || factor == GL_SRC_ALPHA_SATURATE;
}

bool ignoresFactors(GLenum equation) { return equation == GL_MIN || equation == GL_MAX; }

// Halves round up: 0.5 × 255 = 127.5 gives 128. A byte taken through fromBytes comes back
// unchanged.
int toByte(float channel) { return int(std::lround(clamped(channel) * 255.0f)); }

Rgba fromBytes(const unsigned char rgba[4]) {
    return {rgba[0] / 255.0f, rgba[1] / 255.0f, rgba[2] / 255.0f, rgba[3] / 255.0f};
}
