// The fixed-function blend equation worked out on the CPU, as OpenGL defines
// it: result = clamp(src × Fs + dst × Fd) per channel. Needs no GL context.
#pragma once

#include <GL/gl.h>

struct Rgba {
    float r = 0, g = 0, b = 0, a = 0;  // each 0..1
};

// The four per-channel values of a blend factor. GL_SRC_ALPHA_SATURATE gives
// min(As, 1 − Ad) to the colour channels and 1 to alpha.
Rgba blendFactorValue(GLenum factor, const Rgba& source, const Rgba& destination);

// src × Fs + dst × Fd, each channel clamped to 0..1.
Rgba blendResult(GLenum sourceFactor, GLenum destinationFactor, const Rgba& source, const Rgba& destination);

bool readsDestinationAlpha(GLenum factor);  // GL_DST_ALPHA, its inverse and SATURATE

// 8-bit values as a framebuffer stores them, and back.
int toByte(float channel);
Rgba fromBytes(const unsigned char rgba[4]);
