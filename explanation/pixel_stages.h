// One pixel of the frame taken apart on the GPU: the scene drawn again,
// scissored to that pixel, with the pixel read back between its stages. Needs
// the render window's context current, right after a frame was rendered; it
// leaves the pixel, the depth there and the GL state as the frame left them
// (scissor off, blending off, the last layer's blend function set).
#pragma once

#include "scene_targets.h"

#include "blend_arithmetic.h"
#include "texture_sample.h"

enum class LayerAtPixel {
    Blended,      // drawn there and blended: source, destination and result hold
    Hidden,       // its visibility box is clear
    NotCovering,  // the layer does not reach this pixel
    DepthRejected,  // it covers the pixel but the depth test throws it away
};

struct LayerStage {
    int layer = 0;  // its index in the list
    LayerAtPixel state = LayerAtPixel::Hidden;
    LayerBlend blend;  // the layer's whole blend stage; its names from the one table
    Rgba source;       // the layer's own fragment there: texel under GL_MODULATE with white
    Rgba second;       // its second colour, which the SRC1 factors read, as the blend takes it
    Rgba destination;  // what the frame held before the layer
    Rgba result;       // what the frame held after it, as the GPU blended
    float distance = 0;  // of its own fragment from the eye, in the scene's units, where it reaches
    float windowDepth = 1;  // the same as the depth buffer stores it, 0..1
    // DepthRejected: the layer drawn before it whose depth the test kept, and
    // how much nearer its fragment lies.
    int hiddenBy = -1;
    float nearerBy = 0;
    float centreDistance = 0;  // its centre's from the eye: what sorting orders the layers by
    // Its texture's sample there, worked out on the CPU (texture_sample.h)
    // from where the GPU sampled it, beside the GPU's own (the fragment as
    // the float image held it); sampled is false where the context cannot
    // say where (no textureQueryLod).
    bool sampled = false;
    float s = 0, t = 0, lod = 0;
    TextureSample sample;
    Rgba texel;
    bool premultipliedOnLoad = false, edgeBleed = false;  // what the texels came through
    // Drawn by alpha to coverage in a multisampled target: the samples its
    // alpha covers (alphaCoverage), the rest keeping the destination; -1 else.
    int coverage = -1;
};

// Weighted blended OIT at the pixel: what its two targets hold after each
// layer that reaches it, in list order, as read back.
struct WeightedStage {
    int layer = 0;
    Rgba accumulation;
    float revealage = 1;
};

struct PixelStages {
    int x = 0, y = 0;  // window pixels, origin bottom left as GL has it
    Rgba background;   // background colour and spheres: the first layer's destination
    LayerStage layers[maxLayerCount];  // by index in the list
    int drawOrder[maxLayerCount] = {};  // the indices as the frame drew them
    int layerCount = 0;
    bool sorted = false;  // drawn back to front by the layers' centres, not in list order
    Rgba screen;        // the frame's pixel as rendered
    int alphaBits = 8;  // GL_ALPHA_BITS of the window: 0 reads destination alpha as 1
    // Where the frame is stored: the window, or the render target the scene
    // is drawn into, whose stored values the stages hold then, as floats.
    const TargetFormat* format = &TargetFormats[0];
    int samples = 1;  // the target's samples a pixel
    // Weighted blended OIT drew the pixel: its stages instead of the layers'
    // destinations and results, with the scene's choices for it.
    bool weighted = false;
    WeightedStage weightedStages[maxLayerCount];
    int weightedCount = 0;
    int weightFunction = 0;
    bool texturePremultiplied = false;
    GLenum accumulationFormat = 0;
};

// The scene's pixel taken apart, in the target the frame shows there. False,
// reading nothing, for a pixel outside the viewport, or in a render target no
// frame has drawn into yet.
bool inspectPixel(const SceneState& scene, SceneTargets& targets, int x, int y, PixelStages* stages);
