// What the code text of a layer and of a scene is written from: a layer as
// its code says it, and weighted blended OIT's settings. The writers are the
// APIs' own (apis/copy_as.h).
#pragma once

#include "code_targets.h"
#include "layer_blend.h"
#include "target_formats.h"

#include <string>
#include <vector>

// A layer of the scene as its code says it: its name ("back", "front",
// "layer 3"), its blend stage, and the depth state it is drawn with.
// How a layer's texture is sampled, by GL's names, and edge bleed on load
// (premultiplication on load is the blend stage's).
struct LayerSampling {
    GLenum magFilter = 0x2601, minFilter = 0x2601, wrap = 0x2901;  // GL_LINEAR, GL_LINEAR, GL_REPEAT
    float anisotropy = 1;
    bool edgeBleed = false;
    bool isDefault() const {
        LayerSampling d;
        return magFilter == d.magFilter && minFilter == d.minFilter && wrap == d.wrap && anisotropy == d.anisotropy &&
               edgeBleed == d.edgeBleed;
    }
};

// A GL min filter's parts, as the APIs that split it name them: the filter
// within a level, whether mipmaps are read, and between levels.
struct MinFilterParts {
    bool linear = true;         // within a level
    bool mipmapped = false;
    bool linearBetween = false;  // between levels
};
inline MinFilterParts minFilterParts(GLenum minFilter) {
    switch (minFilter) {
    case 0x2600: return {false, false, false};  // GL_NEAREST
    case 0x2700: return {false, true, false};   // GL_NEAREST_MIPMAP_NEAREST
    case 0x2701: return {true, true, false};    // GL_LINEAR_MIPMAP_NEAREST
    case 0x2702: return {false, true, true};    // GL_NEAREST_MIPMAP_LINEAR
    case 0x2703: return {true, true, true};     // GL_LINEAR_MIPMAP_LINEAR
    default: return {true, false, false};       // GL_LINEAR
    }
}

// The GL min filter of those parts: what the APIs that split it read back as.
inline GLenum glMinFilter(bool linear, bool mipmapped, bool linearBetween) {
    if (!mipmapped) return linear ? 0x2601 : 0x2600;                // GL_LINEAR, GL_NEAREST
    if (linear) return linearBetween ? 0x2703 : 0x2701;             // GL_LINEAR_MIPMAP_LINEAR, _NEAREST
    return linearBetween ? 0x2702 : 0x2700;                          // GL_NEAREST_MIPMAP_LINEAR, _NEAREST
}

struct LayerCode {
    std::string name;
    LayerBlend blend;
    bool depthWrite = true;
    bool depthTest = true;
    LayerSampling sampling = {};
    bool alphaToCoverage = false;  // GL_SAMPLE_ALPHA_TO_COVERAGE while it is drawn
};

// Weighted blended order-independent transparency as the scene draws it:
// its weight (a row of OitWeights), the accumulation's GL format, and whether
// the textures are taken as premultiplied.
struct WeightedCode {
    int weightFunction = 0;
    GLenum accumulationFormat = 0x881A;  // GL_RGBA16F
    bool texturePremultiplied = false;
};
