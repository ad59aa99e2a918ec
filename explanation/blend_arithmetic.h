// The fixed-function blend worked out on the CPU, as OpenGL defines it: per
// channel, clamp(src × Fs ∘ dst × Fd) for the equation ∘ (add, subtract,
// reverse subtract), or min/max(src, dst), which ignore the factors; colour and
// alpha each with their own equation and factors; an advanced equation on the
// premultiplied values, for colour and alpha at once; or, instead, a logic op on
// the bytes the buffer stores; and the write mask over either. Needs no GL
// context.
#pragma once

#include "layer_blend.h"
#include "target_formats.h"

struct Rgba {
    float r = 0, g = 0, b = 0, a = 0;  // each 0..1
};

// The four per-channel values of a blend factor. GL_SRC_ALPHA_SATURATE gives
// min(As, 1 − Ad) to the colour channels and 1 to alpha; the SRC1 factors
// read the fragment's second colour, `second` (all 0 where it has none).
Rgba blendFactorValue(GLenum factor, const Rgba& source, const Rgba& destination, const Rgba& constant = Rgba(),
                      const Rgba& second = Rgba());

// What a layer's two factors come to here: colour channels from the colour
// factor, alpha from the alpha factor.
Rgba sourceFactorValues(const LayerBlend& blend, const Rgba& source, const Rgba& destination,
                        const Rgba& second = Rgba());
Rgba destinationFactorValues(const LayerBlend& blend, const Rgba& source, const Rgba& destination,
                             const Rgba& second = Rgba());

Rgba blendResult(const LayerBlend& blend, const Rgba& source, const Rgba& destination, const Rgba& second = Rgba());
// Plain glBlendFunc blending: src × Fs + dst × Fd, each channel clamped to 0..1.
Rgba blendResult(GLenum sourceFactor, GLenum destinationFactor, const Rgba& source, const Rgba& destination);

// One stored byte of glLogicOp's operation: the source is the fragment's
// channel as the buffer stores it, the destination what it holds; mask keeps
// a channel of other than 8 bits.
int logicOpByte(GLenum operation, int source, int destination, unsigned mask = 0xFFu);

// What the layer leaves in the frame: its logic op on the stored bytes while
// one is on, else its blend; a channel it does not write keeps the
// destination's.
Rgba layerResult(const LayerBlend& blend, const Rgba& source, const Rgba& destination, const Rgba& second = Rgba());

// The same in a render target, from the stored destination to the stored
// result: an sRGB target decodes what is there, blends in linear light and
// encodes; a float one clamps nothing; a logic op, which works on the bits
// of fixed-point formats, leaves a float or sRGB one the fragment itself
// (blending still off); each channel is rounded to the format's steps. The window's format is layerResult itself.
Rgba storedLayerResult(const TargetFormat& format, const LayerBlend& blend, const Rgba& source,
                       const Rgba& destination, const Rgba& second = Rgba());

// The fragment's colour as the format's blending takes it: a fixed-point
// format of at most 8 bits a channel (the window too) blends it as bytes,
// clamped and rounded; the others take the float it is.
Rgba fragmentAsBlended(const TargetFormat& format, const Rgba& fragment);

// Alpha to coverage: how many of a pixel's samples a fragment of that alpha
// covers, as llvmpipe dithers none (GL leaves the rule to the driver): none
// at alpha 0, else one more than alpha × samples rounded down, at most all.
int alphaCoverage(float alpha, int samples);
// The resolved value of a pixel whose `covered` samples of `samples` hold
// `blended` and the others `destination`, as the format stores it.
Rgba coveredResult(const TargetFormat& format, int covered, int samples, const Rgba& blended, const Rgba& destination);

bool readsDestinationAlpha(GLenum factor);  // GL_DST_ALPHA, its inverse and SATURATE
bool ignoresFactors(GLenum equation);       // GL_MIN, GL_MAX

// 8-bit values as a framebuffer stores them, and back.
int toByte(float channel);
Rgba fromBytes(const unsigned char rgba[4]);
