// Premultiplied alpha: each texel's colour multiplied by its own alpha,
// rounded, as an engine that blends with GL_ONE, GL_ONE_MINUS_SRC_ALPHA keeps
// its textures. Internal to texture/ (and its tests).
#pragma once

#include <GL/gl.h>

#include <cstddef>

// RGBA pixels in place; any other format (no alpha of its own, or alpha only)
// is left as it is.
void premultiplyAlpha(unsigned char* pixels, std::size_t pixelCount, GLenum format);
