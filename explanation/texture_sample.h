// A texture sampled on the CPU as GL samples it (the filters, wraps and
// mipmap selection GL defines): from the texels of its levels
// as uploaded, at a texture coordinate and a level of detail the GPU gives,
// which texels it took, with what weights, and the colour they make. No GL.
#pragma once

#include "blend_arithmetic.h"

#include <GL/gl.h>

#include <vector>

// A level's texels as uploaded, RGBA bytes a row after another from the
// first row (t = 0).
struct TextureLevel {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;
};

// What the layer's texture is and how it is sampled.
struct SampledTexture {
    std::vector<TextureLevel> levels;  // level 0 first; as many as were built
    GLenum baseFormat = GL_RGBA;       // GL_RGB reads alpha 1; GL_ALPHA colour 1 (white modulated)
    bool srgb = false;                 // texels decoded to linear light before they are filtered
    GLenum magFilter = GL_LINEAR, minFilter = GL_LINEAR, wrap = GL_REPEAT;
};

struct TexelTaken {
    int level = 0, x = 0, y = 0;  // its place in its level
    unsigned char rgba[4] = {0, 0, 0, 0};  // as uploaded
    float weight = 0;  // its share of the colour, level weights included
};

struct TextureSample {
    GLenum named = GL_LINEAR;   // the state's filter that applied: the mag filter where it magnifies
    GLenum filter = GL_LINEAR;  // the filter within a level: GL_NEAREST or GL_LINEAR
    bool magnified = false;
    int levels[2] = {0, 0};     // the level(s) read, the second's share levelWeight
    float levelWeight = 0;
    int levelCount = 1;
    std::vector<TexelTaken> texels;
    Rgba colour;  // the fragment: the texels' weighted sum, modulated by white
};

// (s, t) the texture coordinate, lod the level of detail before clamping
// (textureQueryLod's second value).
TextureSample sampleTexture(const SampledTexture& texture, float s, float t, float lod);
